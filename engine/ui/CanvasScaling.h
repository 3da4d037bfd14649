#pragma once
// How the 1080 x 1920 reference canvas is fitted to a window.
//
// Expand (the default, and the rule engine/render's CanvasMapping uses): the whole reference
// canvas always fits, scale = min(width / 1080, height / 1920), and the other direction gets the
// extra room. A tall phone (1080 x 2340) sees a canvas 1080 x 2340 units, a wide tablet
// (1200 x 1600) one of 1440 x 1920; a 540 x 960 window is the reference canvas at half scale. So
// nothing placed inside the reference canvas ever leaves the screen, and elements anchored to an
// edge follow that edge.
//
// MatchWidthOrHeight: a blend between matching the window's width (0) and its height (1), taken
// on a logarithmic scale; at 1 the canvas is always 1920 units tall and a tall phone gets a
// narrower one (886 units for 1080 x 2340).
//
// Canvas coordinates: units of the canvas, origin at the lower-left corner of the window, y up.
// Window pixels: origin top-left, y down.
#include "engine/core/Math.h"

namespace eng::ui {

enum class ScreenMatch { Expand, MatchWidthOrHeight };

struct CanvasScaling {
    Vec2 reference{1080, 1920};
    ScreenMatch match = ScreenMatch::Expand;
    float matchWidthOrHeight = 1;  // MatchWidthOrHeight only: 0 width, 1 height

    // Window pixels per canvas unit.
    float scaleFactor(Vec2 screenPixels) const;
    // The canvas size in canvas units for a window.
    Vec2 canvasSize(Vec2 screenPixels) const;
    Vec2 screenToCanvas(Vec2 pixel, Vec2 screenPixels) const;
    Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenPixels) const;
};

}  // namespace eng::ui
