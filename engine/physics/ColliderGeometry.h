#pragma once
// Turning a transform and a box's size and offset into Box2D geometry.
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Transform;

struct ColliderPose {
    Vec2 pos;
    float rot = 0;  // degrees
    Vec2 scale{1, 1};
};

// World position, rotation and lossy scale in one walk up the parents (one rotation per
// rotated ancestor, where Transform's own getters walk the chain once per value).
ColliderPose colliderPose(const Transform& t);

// The box in its object's frame: size and offset scaled, no skin radius, so boxes touch exactly
// when their edges meet.
void buildBoxShape(b2PolygonShape& shape, Vec2 size, Vec2 offset, Vec2 scale);

inline b2Transform toB2Transform(Vec2 pos, float degrees) {
    return b2Transform(b2Vec2(pos.x, pos.y), b2Rot(degrees * kDeg2Rad));
}

}  // namespace eng
