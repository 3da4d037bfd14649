#include "engine/physics/ColliderGeometry.h"

#include <bit>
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
        Vec2 v{p.pos.x * s.x, p.pos.y * s.y};
        float r = a->localRotation();
        if (r != 0) v = v.rotated(r);
        p.pos = v + a->localPosition().xy();
        p.rot += r;
        p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    }
    return p;
}

namespace {
inline void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
inline uint64_t bits(float f) {
    return std::bit_cast<uint32_t>(f);
}
}  // namespace

uint64_t chainKey(const Transform& t) {
    uint64_t h = 0;
    for (const Transform* a = &t; a; a = a->parent()) {
        Vec3 p = a->localPosition();
        Vec2 s = a->localScale();
        mix(h, bits(p.x) | bits(p.y) << 32);
        mix(h, bits(a->localRotation()) | bits(s.x) << 32);
        mix(h, bits(s.y) ^ reinterpret_cast<uintptr_t>(a));
    }
    return h;
}

void buildBoxShape(b2PolygonShape& shape, Vec2 size, Vec2 offset, Vec2 scale) {
    // A degenerate box would have no edge normals; keep a sliver instead.
    constexpr float kMinHalf = 1e-4f;
    float hx = std::max(std::fabs(size.x * scale.x) * 0.5f, kMinHalf);
    float hy = std::max(std::fabs(size.y * scale.y) * 0.5f, kMinHalf);
    shape.SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    shape.m_radius = 0.0f;
}

}  // namespace eng
