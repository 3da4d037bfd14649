/*
 * Fits the reference canvas to a given window size or to the one Input reports.
 */
#include "engine/render/CanvasMapping.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

CanvasMapping CanvasMapping::fit(Vec2 windowPixels) {
    CanvasMapping m;
    // At least one pixel each way keeps the scale above zero, as sizes are divided by it.
    m.window = {std::max(windowPixels.x, 1.0f), std::max(windowPixels.y, 1.0f)};
    m.scale = std::min(m.window.x / kReferenceWidth, m.window.y / kReferenceHeight);
    m.size = m.window / m.scale;
    return m;
}

CanvasMapping CanvasMapping::current() {
    return fit(Input::screenSize());
}

}  // namespace eng
