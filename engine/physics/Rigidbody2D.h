#pragma once
// A body that moves its object each physics step: by velocity (dynamic), by move requests
// (kinematic, velocity too), or not at all (static, the same as having no body). Colliders on
// the object and below it move with it. The object's transform stays the one truth: setting it
// directly moves the body as well.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Physics2D;

class Rigidbody2D final : public Cloneable<Rigidbody2D> {
  public:
    enum class BodyType { Dynamic, Kinematic, Static };

    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : bodyType(type) {}
    // Copies tuning and velocities; pending move requests and registration start fresh.
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    BodyType bodyType;
    Vec2 velocity;              // world units per second
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float linearDamping = 0;    // dynamic bodies only, per second
    float angularDamping = 0;
    float mass = 1;  // shares the push-out between two dynamic bodies

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    bool isDynamic() const { return bodyType == BodyType::Dynamic; }

    // Requests taking effect at the next physics update; the last request in a step wins and
    // replaces velocity integration for that step.
    void movePosition(Vec2 worldPosition);
    void moveRotation(float worldDegrees);

    Vec2 position() const;
    float rotation() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics2D;
    void integrate(float dt);

    Physics2D* physics_ = nullptr;  // set while registered
    int32_t colliders_ = 0;         // colliders that move with it
    Vec2 movePosition_;
    float moveRotation_ = 0;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
};

}  // namespace eng
