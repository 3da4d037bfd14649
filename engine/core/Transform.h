#pragma once
// Position, rotation (degrees about z, counter-clockwise) and scale of a GameObject, local to its
// parent. World values are derived on demand through the parent chain.
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; }
    void setLocalPosition(Vec2 p) { localPos_ = {p.x, p.y, localPos_.z}; }
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees) { localRot_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }
    void setLocalScale(float s) { localScale_ = {s, s}; }

    Vec3 position() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p.x, p.y, position().z}); }
    float rotation() const;  // world angle in degrees
    void setRotation(float degrees);
    Vec2 lossyScale() const;

    // Unit vectors of the local axes in world space.
    Vec2 up() const { return Vec2{0, 1}.rotated(rotation()); }
    Vec2 right() const { return Vec2{1, 0}.rotated(rotation()); }

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const { return local.rotated(rotation()); }

    void translate(Vec2 d) { setPosition(position().xy() + d); }
    void rotate(float degrees) { localRot_ += degrees; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    Vec3 localPos_{};
    float localRot_ = 0;
    Vec2 localScale_{1, 1};
};

}  // namespace eng
