#pragma once
// A rectangle of an element's space as engine/render's screen draws take it: an unrotated box in
// canvas units, the point it turns about (as a fraction of the box) and the angle.
#include <cmath>

#include "engine/render/ScreenDraw.h"
#include "engine/ui/UiFrame.h"

namespace eng::ui {

struct ScreenPlacement {
    ScreenRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0;
    Vec2 scale{1, 1};  // canvas units per local unit along the element's axes

    // `local` is a rectangle of the frame's space; k converts this canvas's units to the units
    // of the draw (1 when both fit the window the same way). Skew from rotating inside a
    // non-uniformly scaled parent is not kept.
    static ScreenPlacement of(const UiFrame& f, const UiRect& local, float k) {
        ScreenPlacement p;
        const Affine2& m = f.toCanvas;
        p.rotation = m.rotation();
        p.scale = m.scale() * k;
        Vec2 origin = m.apply({0, 0}) * k;  // the element's pivot
        p.rect = {origin.x + local.x * p.scale.x, origin.y + local.y * p.scale.y,
                  local.w * p.scale.x, local.h * p.scale.y};
        p.pivot = {local.w != 0 ? -local.x / local.w : 0.5f,
                   local.h != 0 ? -local.y / local.h : 0.5f};
        return p;
    }
};

}  // namespace eng::ui
