#pragma once
// A box that takes part in contacts and queries. It follows its object's transform (parents
// included; size scales with the lossy scale) and moves with the nearest enabled Rigidbody2D on
// its object or an ancestor; with none it is static. isTrigger may be switched at any time: a
// pair that keeps touching through the switch gets no second enter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Physics2D;
class Rigidbody2D;

class BoxCollider2D final : public Cloneable<BoxCollider2D> {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}, bool trigger = false)
        : size(size_), offset(offset_), isTrigger(trigger) {}
    // Copies the shape and trigger flag; registration starts fresh.
    BoxCollider2D(const BoxCollider2D& o);
    ~BoxCollider2D() override;

    Vec2 size{1, 1};  // in the object's local units
    Vec2 offset{};    // centre in the object's local units
    bool isTrigger = false;

    // The body this collider moves with (null when static or not enabled).
    Rigidbody2D* attachedRigidbody() const;
    bool isTouching(const BoxCollider2D& other) const;
    // Taking part in contacts right now (enabled and active, seen by the physics).
    bool registered() const { return slot_ >= 0; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;
    int32_t slot_ = -1;
};

}  // namespace eng
