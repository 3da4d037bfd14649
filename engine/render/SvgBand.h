#pragma once
// A band of rows of an SVG picture's raster, as an SVG picture of its own: rasterised at its own
// size it gives exactly those rows of the whole picture's raster, so that a large picture can be
// rasterised on several threads at once and its bands laid one under another.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class SvgBand {
  public:
    // The scale and raster size the rasteriser gives a picture of natural size `nat` asked for at
    // `w` x `h` (the largest that fits, proportions kept, sides rounded up).
    static float scale(Vec2 nat, int w, int h);
    static void rasterSize(Vec2 nat, float scale, int& w, int& h);

    // False when the picture's root element is not one bands can be cut from: no plain width and
    // height or viewBox, a viewBox not in the picture's proportions, an aspect rule, or lengths
    // that depend on the viewport (percentages outside gradients, userSpaceOnUse gradients).
    static bool cuttable(std::string_view svg);
    // Rows [row0, row0 + rows) of the raster at `scale` (raster pixels per natural unit): an SVG
    // text to rasterise at (raster width) x `rows`. False when the picture is not cuttable.
    static bool cut(std::string_view svg, float scale, int row0, int rows, std::string& out);
};

}  // namespace eng
