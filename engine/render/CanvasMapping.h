#pragma once
// The screen layer's reference canvas (1080 x 1920) fitted to the window. The whole reference
// canvas always fits: the scale is min(width / 1080, height / 1920), and the other direction gets
// the extra room, so a tall phone sees a taller canvas (1080 wide) and a wide window a wider one
// (1920 high). Canvas units have their origin at the bottom-left of the window, +y up; window
// pixels have theirs at the top-left, +y down.
#include "engine/core/Math.h"

namespace eng {

struct CanvasMapping {
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Vec2 window{540, 960};                         // pixels
    float scale = 0.5f;                            // pixels per canvas unit
    Vec2 size{kReferenceWidth, kReferenceHeight};  // canvas units covering the whole window

    static CanvasMapping fit(Vec2 windowPixels);
    // For the window size the frontend reported to Input.
    static CanvasMapping current();

    Vec2 toCanvas(Vec2 pixel) const { return {pixel.x / scale, (window.y - pixel.y) / scale}; }
    Vec2 toPixel(Vec2 canvas) const { return {canvas.x * scale, window.y - canvas.y * scale}; }
};

}  // namespace eng
