#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPos_;
    Vec2 xy = p->transformPoint(localPos_.xy());
    return {xy.x, xy.y, p->position().z + localPos_.z};
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localPos_ = world;
        return;
    }
    Vec2 xy = p->inverseTransformPoint(world.xy());
    localPos_ = {xy.x, xy.y, world.z - p->position().z};
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRot_ : localRot_;
}

void Transform::setRotation(float degrees) {
    const Transform* p = parent();
    localRot_ = p ? degrees - p->rotation() : degrees;
}

Vec2 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec2 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y};
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 inParent = scaled.rotated(localRot_) + localPos_.xy();
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Transform* p = parent();
    Vec2 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec2 v = (inParent - localPos_.xy()).rotated(-localRot_);
    return {localScale_.x != 0 ? v.x / localScale_.x : 0,
            localScale_.y != 0 ? v.y / localScale_.y : 0};
}

}  // namespace eng
