/*
 * Derives one scale from the window and bases the canvas size and both point conversions on it,
 * flipping y between them.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

float CanvasScaling::scaleFactor(Vec2 screen) const {
    // Keeps the result usable as a divisor and the logarithms below on positive input.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    if (match == ScreenMatch::Expand)
        return std::min(screen.x / reference.x, screen.y / reference.y);
    float m = clamp01(matchWidthOrHeight);
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // For a 2160 x 1920 window and m = 0.5 the logs are 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 CanvasScaling::canvasSize(Vec2 screen) const {
    float s = scaleFactor(screen);
    return {screen.x / s, screen.y / s};
}

Vec2 CanvasScaling::screenToCanvas(Vec2 pixel, Vec2 screen) const {
    float s = scaleFactor(screen);
    return {pixel.x / s, (screen.y - pixel.y) / s};
}

Vec2 CanvasScaling::canvasToScreen(Vec2 p, Vec2 screen) const {
    float s = scaleFactor(screen);
    return {p.x * s, screen.y - p.y * s};
}

}  // namespace eng::ui
