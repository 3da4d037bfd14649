/*
 * Folds a chain of parent transforms into one pose, and bakes scale into box polygons, since a
 * b2Transform holds only position and rotation.
 */
#include "engine/physics/ColliderGeometry.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

ColliderPose colliderPose(const Transform& t) {
    ColliderPose p;
    p.pos = t.localPosition().xy();
    p.rot = t.localRotation();
    p.scale = t.localScale();
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        Vec2 s = a->localScale();
        // Scale, then turn, then shift: local (1, 0) under scale 2, 180 degrees and position (5,
        // 0) lands at (3, 0).
        Vec2 v{p.pos.x * s.x, p.pos.y * s.y};
        float r = a->localRotation();
        if (r != 0) v = v.rotated(r);
        p.pos = v + a->localPosition().xy();
        p.rot += r;
        p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    }
    return p;
}

void buildBoxShape(b2PolygonShape& shape, Vec2 size, Vec2 offset, Vec2 scale) {
    // A degenerate box would have no edge normals; keep a sliver instead.
    constexpr float kMinHalf = 1e-4f;
    // A mirrored scale must not make half extents negative; the offset below keeps its sign and
    // does flip.
    float hx = std::max(std::fabs(size.x * scale.x) * 0.5f, kMinHalf);
    float hy = std::max(std::fabs(size.y * scale.y) * 0.5f, kMinHalf);
    shape.SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    shape.m_radius = 0.0f;
}

}  // namespace eng
