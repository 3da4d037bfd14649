#pragma once
// A 2D affine map p -> (a x + c y + tx, b x + d y + ty): places a screen element's local space
// (origin at its pivot) in its canvas.
#include <cmath>

#include "engine/core/Math.h"

namespace eng::ui {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (scale 0) has none and gives all zeros.
    constexpr Affine2 inverse() const {
        float det = determinant();
        if (det > -1e-12f && det < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float i = 1.0f / det;
        return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    }
    // Counter-clockwise angle of the mapped x axis, in degrees.
    float rotation() const { return std::atan2(b, a) * kRad2Deg; }
    Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }

    static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translation, then rotation (degrees, counter-clockwise), then scale: T * R * S.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace eng::ui
