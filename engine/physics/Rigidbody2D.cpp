/*
 * Moves an object's transform by velocity or by pending move requests. Enabling registers the body
 * with the world's Physics2D, and disabling or destroying it unregisters it while physics_ is set.
 * Requests are only stored when made; integrate applies and clears them.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace eng {

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable(o),
      bodyType(o.bodyType),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      linearDamping(o.linearDamping),
      angularDamping(o.angularDamping),
      mass(o.mass) {}

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::movePosition(Vec2 p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody2D::moveRotation(float degrees) {
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
}

Vec2 Rigidbody2D::position() const {
    return transform().position().xy();
}
float Rigidbody2D::rotation() const {
    return transform().rotation();
}

void Rigidbody2D::onEnable() {
    gameObject().world().system<Physics2D>().addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_) physics_->removeBody(*this);
    hasMovePosition_ = hasMoveRotation_ = false;
}

// A request replaces only its own half of the motion: a body with a position request still turns
// by its angular velocity. The velocity itself is kept and acts again in the next step.
void Rigidbody2D::integrate(float dt) {
    if (bodyType == BodyType::Static) {
        // Dropped here so that an old request can't take effect after the type changes.
        hasMovePosition_ = hasMoveRotation_ = false;
        return;
    }
    if (bodyType == BodyType::Dynamic) {
        // This factor stays above zero however large the damping or step: damping 2 with dt 0.5
        // halves the velocity, where 1 - dt * damping would already reach 0.
        if (linearDamping > 0) velocity *= 1.0f / (1.0f + dt * linearDamping);
        if (angularDamping > 0) angularVelocity *= 1.0f / (1.0f + dt * angularDamping);
    }
    Transform& t = transform();
    if (hasMovePosition_) {
        t.setPosition(movePosition_);
    } else if (velocity.x != 0 || velocity.y != 0) {
        t.setPosition(t.position().xy() + velocity * dt);
    }
    if (hasMoveRotation_) {
        t.setRotation(moveRotation_);
    } else if (angularVelocity != 0) {
        t.setRotation(t.rotation() + angularVelocity * dt);
    }
    hasMovePosition_ = hasMoveRotation_ = false;
}

}  // namespace eng
