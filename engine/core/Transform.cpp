/*
 * Turns local position, rotation and scale into world values and back. A setter ends in moved(),
 * which marks the subtree stale; the next world() call runs refresh(), which asks the parent first
 * and so brings the chain above up to date. The world setters convert into the parent's space and
 * go through the local setters.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::moved() {
    // Holds because refresh() freshens the parents first, so a fresh object has no stale one above
    // it. It also means several moves between two reads raise version_ once.
    if (stale_) return;  // everything below a stale object is stale already
    stale_ = true;
    ++version_;
    for (GameObject* child : owner_->children()) child->transform().moved();
}

void Transform::refresh() const {
    // The same sums as walking the chain each time: rotation and z add up, scales multiply, and
    // points go through each parent's rotation and scale in turn.
    const float rad = localRot_ * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    // This level's map: rotate(scale(p)) + localPos.
    const float l00 = c * localScale_.x, l01 = -s * localScale_.y;
    const float l10 = s * localScale_.x, l11 = c * localScale_.y;
    World2 w;
    if (const Transform* p = parent()) {
        const World2& pw = p->world();
        w.rotation = pw.rotation + localRot_;
        // A product per axis that ignores rotation; under an unevenly scaled parent a turned child
        // is skewed, which only the matrix shows.
        w.scale = {pw.scale.x * localScale_.x, pw.scale.y * localScale_.y};
        w.m00 = pw.m00 * l00 + pw.m01 * l10;
        w.m01 = pw.m00 * l01 + pw.m01 * l11;
        w.m10 = pw.m10 * l00 + pw.m11 * l10;
        w.m11 = pw.m10 * l01 + pw.m11 * l11;
        // Parent at (10, 0), turned 90 degrees, scale 2: local (1, 0) lands at (10, 2).
        w.t = {pw.m00 * localPos_.x + pw.m01 * localPos_.y + pw.t.x,
               pw.m10 * localPos_.x + pw.m11 * localPos_.y + pw.t.y};
        w.position = {w.t.x, w.t.y, pw.position.z + localPos_.z};
    } else {
        w.rotation = localRot_;
        w.scale = localScale_;
        w.m00 = l00;
        w.m01 = l01;
        w.m10 = l10;
        w.m11 = l11;
        w.t = localPos_.xy();
        w.position = localPos_;
    }
    const float wr = w.rotation * kDeg2Rad;
    w.cos = std::cos(wr);
    w.sin = std::sin(wr);
    world_ = w;
    stale_ = false;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    Vec2 xy = p->inverseTransformPoint(world.xy());
    setLocalPosition(Vec3{xy.x, xy.y, world.z - p->position().z});
}

void Transform::setRotation(float degrees) {
    const Transform* p = parent();
    setLocalRotation(p ? degrees - p->rotation() : degrees);
}

Vec2 Transform::transformPoint(Vec2 local) const {
    const World2& w = world();
    return {w.m00 * local.x + w.m01 * local.y + w.t.x, w.m10 * local.x + w.m11 * local.y + w.t.y};
}

// Undoes the outermost parent first, then this level's offset, rotation and scale, from local
// values without the cache.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Transform* p = parent();
    Vec2 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec2 v = (inParent - localPos_.xy()).rotated(-localRot_);
    // An axis scaled to zero has no inverse and gives 0 instead of a division by zero.
    return {localScale_.x != 0 ? v.x / localScale_.x : 0,
            localScale_.y != 0 ? v.y / localScale_.y : 0};
}

}  // namespace eng
