/*
 * Ties the box's place in the physics to its being enabled: onEnable adds it, onDisable or the
 * destructor removes it, and the queries answer null or false while physics_ is null.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace eng {

BoxCollider2D::BoxCollider2D(const BoxCollider2D& o)
    : Cloneable(o), size(o.size), offset(o.offset), isTrigger(o.isTrigger) {}

BoxCollider2D::~BoxCollider2D() {
    if (physics_) physics_->removeCollider(*this);
}

Rigidbody2D* BoxCollider2D::attachedRigidbody() const {
    return physics_ ? physics_->attachedBody(*this) : nullptr;
}

bool BoxCollider2D::isTouching(const BoxCollider2D& other) const {
    return physics_ && physics_->isTouching(*this, other);
}

void BoxCollider2D::onEnable() {
    // The first collider enabled creates the Physics2D system if none exists.
    gameObject().world().system<Physics2D>().addCollider(*this);
}

void BoxCollider2D::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

}  // namespace eng
