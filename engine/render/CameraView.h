#pragma once
// The orthographic view of a camera on a viewport: the half-height is fixed (the camera's size)
// and the width follows the viewport's shape, so pictures keep their proportions in any window.
// World +y is up; viewport pixels have their origin top-left, +y down.
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace eng {

struct CameraView {
    Vec2 center{0, 0};        // world
    float halfHeight = 8;     // world units
    Vec2 viewport{540, 960};  // pixels

    float aspect() const { return viewport.y > 0 ? viewport.x / viewport.y : 1.0f; }
    float halfWidth() const { return halfHeight * aspect(); }
    // Pixels per world unit.
    float pixelsPerUnit() const { return halfHeight > 0 ? viewport.y / (2 * halfHeight) : 1.0f; }
    Bounds worldRect() const {
        Vec2 h{halfWidth(), halfHeight};
        return {center - h, center + h};
    }
    Vec2 worldToPixel(Vec2 w) const {
        float k = pixelsPerUnit();
        return {(w.x - center.x) * k + viewport.x * 0.5f, (center.y - w.y) * k + viewport.y * 0.5f};
    }
    Vec2 pixelToWorld(Vec2 p) const {
        float k = pixelsPerUnit();
        return {(p.x - viewport.x * 0.5f) / k + center.x, (viewport.y * 0.5f - p.y) / k + center.y};
    }
};

}  // namespace eng
