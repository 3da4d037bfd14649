#pragma once
// The physics side of one enabled BoxCollider2D: its shape and pose as of the last update, its
// broad-phase proxy and what decides which pairs it may form.
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class BoxCollider2D;
class GameObject;
class Rigidbody2D;

struct ColliderSlot {
    ColliderSlot() {
        // Box2D leaves these uninitialised; a slot is copied when the list grows.
        shape.SetAsBox(0.5f, 0.5f);
        shape.m_radius = 0.0f;
        xf.SetIdentity();
        aabb.lowerBound = aabb.upperBound = b2Vec2(0.0f, 0.0f);
    }

    BoxCollider2D* collider = nullptr;       // null while the slot is free
    Rigidbody2D* body = nullptr;             // nearest registered body on the object or above
    const GameObject* parentSeen = nullptr;  // the parent the body was looked up under
    uint64_t serial = 0;                     // registration order; orders events and ties
    int32_t proxy = -1;
    int32_t nextFree = -1;
    int layer = 0;
    uint32_t layerBit = 1;
    bool trigger = false;
    bool moving = false;  // has a body that is not static
    bool moved = false;   // pose, shape or trigger flag changed since the last narrow phase

    // Pose inputs the shape was last built from.
    uint32_t placedAt = 0;  // the transform's version then
    Vec2 pos;
    float rot = 0;
    Vec2 scale{1, 1};
    Vec2 size;
    Vec2 offset;

    b2PolygonShape shape;  // in the object's frame, scaled
    b2Transform xf;
    b2AABB aabb;

    // Back to a free slot; the Box2D parts are rebuilt on use.
    void clear() {
        collider = nullptr;
        body = nullptr;
        parentSeen = nullptr;
        serial = 0;
        proxy = -1;
        nextFree = -1;
        layer = 0;
        layerBit = 1;
        trigger = moving = moved = false;
        placedAt = 0;
        pos = {};
        rot = 0;
        scale = {1, 1};
        size = offset = {};
    }
};

}  // namespace eng
