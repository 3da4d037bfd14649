#pragma once
// What a trigger enter tells each party about the other one.
#include <string_view>

namespace eng {

class BoxCollider2D;
class Rigidbody2D;
class GameObject;

struct TriggerContact {
    BoxCollider2D* other = nullptr;    // the other party's collider
    GameObject* gameObject = nullptr;  // the object that collider sits on
    Rigidbody2D* rigidbody = nullptr;  // the body the other collider moves with; null if static
    BoxCollider2D* self = nullptr;     // the receiving party's own collider
    std::string_view tag;              // gameObject's tag; valid during the call only

    bool compareTag(std::string_view t) const { return tag == t; }
};

}  // namespace eng
