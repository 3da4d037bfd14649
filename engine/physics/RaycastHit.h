#pragma once
// The first collider a ray meets.
#include "engine/core/Math.h"

namespace eng {

class BoxCollider2D;
class Rigidbody2D;
class GameObject;

struct RaycastHit {
    BoxCollider2D* collider = nullptr;  // null when nothing was hit
    GameObject* gameObject = nullptr;   // the collider's object
    Rigidbody2D* rigidbody = nullptr;   // the body the collider moves with, if any
    Vec2 point;                         // where the ray enters the box (the origin when inside)
    Vec2 normal;                        // surface normal there (against the ray when inside)
    float distance = 0;                 // from the origin along the ray
    float fraction = 0;                 // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
