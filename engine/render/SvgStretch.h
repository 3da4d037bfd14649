#pragma once
// A picture without strokes rasterised at the proportions it is drawn at (a panel drawn wide and
// low, a stretched strip): its root made to fill w x h, each axis scaled on its own, so that the
// raster is the picture as the drawing stretches it, at the pixels it covers, rather than a raster
// in the picture's own proportions (mostly squeezed away by the drawing). A stroke keeps one width
// whichever way the picture is scaled, so a picture with any is never stretched.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class SvgStretch {
  public:
    // No strokes, and a root element with a plain size (or viewBox) and no aspect rule.
    static bool stretchable(std::string_view svg);
    // Whether the rasteriser, asked for w x h of a picture of natural size `nat`, fills it to
    // within a pixel (the size is in the picture's proportions).
    static bool fills(Vec2 nat, int w, int h);
    // The picture as an SVG text that rasterises to fill w x h; false when not stretchable.
    static bool stretch(std::string_view svg, int w, int h, std::string& out);
};

}  // namespace eng
