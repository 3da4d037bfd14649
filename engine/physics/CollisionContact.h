#pragma once
// What a collision enter tells each party about the other one.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class BoxCollider2D;
class Rigidbody2D;
class GameObject;

struct CollisionContact {
    BoxCollider2D* other = nullptr;  // the other party's collider
    // The other party's object: its body's object when it has a body, else the collider's.
    GameObject* gameObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null when the other party is static
    BoxCollider2D* self = nullptr;     // the receiving party's own collider
    std::string_view tag;              // gameObject's tag; valid during the call only
    Vec2 point;                        // first contact point, world space
    Vec2 normal;                       // unit normal pointing from the other party towards this one
    int pointCount = 0;                // 1 or 2
    Vec2 points[2];

    bool compareTag(std::string_view t) const { return tag == t; }
};

}  // namespace eng
