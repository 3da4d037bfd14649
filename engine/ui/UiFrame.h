#pragma once
// Where a laid-out screen element sits: its rectangle in its own space (origin at its pivot) and
// the map from that space to canvas units.
#include "engine/ui/Affine2.h"
#include "engine/ui/UiRect.h"

namespace eng::ui {

struct UiFrame {
    Affine2 toCanvas;
    UiRect rect;

    // Lower-left, upper-left, upper-right, lower-right corners in canvas units.
    void corners(Vec2 out[4]) const {
        out[0] = toCanvas.apply({rect.x, rect.y});
        out[1] = toCanvas.apply({rect.x, rect.y + rect.h});
        out[2] = toCanvas.apply({rect.x + rect.w, rect.y + rect.h});
        out[3] = toCanvas.apply({rect.x + rect.w, rect.y});
    }
    // The axis-aligned box around the corners, in canvas units.
    UiRect bounds() const {
        Vec2 c[4];
        corners(c);
        Vec2 lo = c[0], hi = c[0];
        for (int i = 1; i < 4; ++i) {
            lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
            hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
        }
        return UiRect::fromMinMax(lo, hi);
    }
    // An element scaled to nothing covers nothing (its inverse map would send every point to
    // its pivot).
    bool containsCanvasPoint(Vec2 p) const {
        const float det = toCanvas.determinant();
        if (det > -1e-12f && det < 1e-12f) return false;
        return rect.contains(toCanvas.inverse().apply(p));
    }
};

}  // namespace eng::ui
