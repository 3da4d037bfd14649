#pragma once
// Position, rotation (degrees about z, counter-clockwise) and scale of a GameObject, local to its
// parent. World values are derived through the parent chain and kept until something above or at
// this object moves: a change marks the object and everything below it, and the next look at a
// world value works it out once (a frame's draw asks thousands of times of objects that did not
// move).
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        moved();
    }
    void setLocalPosition(Vec2 p) { setLocalPosition(Vec3{p.x, p.y, localPos_.z}); }
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees) {
        localRot_ = degrees;
        moved();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        localScale_ = s;
        moved();
    }
    void setLocalScale(float s) { setLocalScale(Vec2{s, s}); }

    Vec3 position() const { return world().position; }
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p.x, p.y, position().z}); }
    float rotation() const { return world().rotation; }  // world angle in degrees
    void setRotation(float degrees);
    Vec2 lossyScale() const { return world().scale; }

    // Unit vectors of the local axes in world space.
    Vec2 up() const { return Vec2{-world().sin, world().cos}; }
    Vec2 right() const { return Vec2{world().cos, world().sin}; }

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const {
        const World2& w = world();
        return {local.x * w.cos - local.y * w.sin, local.x * w.sin + local.y * w.cos};
    }

    // Moves on whenever a world value here may have changed (this object or one above it moved,
    // or it changed parent): what a reader worked out from this transform's world place holds
    // while the number it read with it stays the same.
    uint32_t version() const {
        world();
        return version_;
    }

    void translate(Vec2 d) { setPosition(position().xy() + d); }
    void rotate(float degrees) { setLocalRotation(localRot_ + degrees); }

  private:
    friend class GameObject;
    friend class World;

    // The world values, and the map from local points to world points: world = m * local + t.
    struct World2 {
        Vec3 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        float cos = 1, sin = 0;  // of the world rotation
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        Vec2 t;
    };
    const World2& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    // This object or one above it moved: every world value below here is stale.
    void moved();

    GameObject* owner_;
    Vec3 localPos_{};
    float localRot_ = 0;
    Vec2 localScale_{1, 1};
    mutable World2 world_;
    mutable bool stale_ = true;
    // Counts the changes from fresh to stale: a fresh object's world values are those of its
    // latest number, and one that goes stale takes the next.
    uint32_t version_ = 0;
};

}  // namespace eng
