#pragma once
// An axis-aligned box in world units.
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct Bounds {
    Vec2 min{0, 0}, max{0, 0};

    static Bounds around(Vec2 p) { return {p, p}; }
    void include(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void grow(float by) {
        min -= Vec2{by, by};
        max += Vec2{by, by};
    }
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

}  // namespace eng
