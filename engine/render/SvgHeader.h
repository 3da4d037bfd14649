#pragma once
// Reads the natural size of an SVG picture from its root element (width/height, else viewBox)
// without rasterising it.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class SvgHeader {
  public:
    // False when the text has no <svg> element or no usable size.
    static bool size(std::string_view svg, Vec2& out);
};

}  // namespace eng
