#pragma once
// An axis-aligned box in world units.
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct Bounds {
    Vec2 min{0, 0}, max{0, 0};

    static Bounds around(Vec2 p) { return {p, p}; }
    // The box around the rectangle [lo, hi] turned by the angle whose cosine and sine are
    // `axis` (a transform's right()) and moved to `at`: the same sums as Vec2::rotated, without
    // working the sine and cosine out again for each corner.
    static Bounds ofTurned(Vec2 at, Vec2 lo, Vec2 hi, Vec2 axis) {
        auto corner = [&](float x, float y) {
            return Vec2{at.x + (x * axis.x - y * axis.y), at.y + (x * axis.y + y * axis.x)};
        };
        Bounds b = around(corner(lo.x, lo.y));
        b.include(corner(hi.x, lo.y));
        b.include(corner(hi.x, hi.y));
        b.include(corner(lo.x, hi.y));
        return b;
    }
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
