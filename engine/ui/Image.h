#pragma once
// A picture on the screen layer: a sprite by name (drawn through engine/render) or a plain
// coloured rectangle when it has none; drawn whole or filled (a progress bar, a countdown ring).
#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left/Right for horizontal fills, Bottom/Top for vertical ones and the
// edge the sweep of a radial fill starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Cloneable<Image, Graphic> {
  public:
    std::string sprite;  // e.g. "ui/button_round"; empty draws a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (centred on the pivot's side).
    bool preserveAspect = false;
    // The picture has no see-through pixel: drawn whole and unfaded over the whole window (a
    // splash), it hides everything under it, which is then not drawn at all.
    bool opaque = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = clamp01(v); }
    bool filled() const { return type == ImageType::Filled; }

    // The rectangle the sprite is drawn in, inside the element's rectangle, for a sprite of the
    // given width / height (ignored unless preserveAspect).
    UiRect drawRect(const UiRect& rect, float spriteAspect) const;

    // Linear fills: the part of the rectangle shown and the matching part of the sprite
    // (texture fractions, v up).
    struct LinearFill {
        UiRect rect;
        UiRect uv;
    };
    LinearFill linearFill(const UiRect& rect) const;

    // Radial fills: the sector shown, as a start angle (degrees counter-clockwise from +x) and a
    // signed sweep (negative turns clockwise).
    struct RadialFill {
        float startDegrees;
        float sweepDegrees;
    };
    RadialFill radialFill() const;

    // Whether a point of the element's space (origin at the pivot) lies in the shown part.
    bool shows(const UiRect& rect, Vec2 local) const;

    // The picture of `sprite` (none when empty).
    Sprite picture();
    void draw(ScreenDraw& d, const UiFrame& frame, float k) override;
    bool hidesAll(const UiFrame& frame, float k, Vec2 canvas) const override;

  private:
    float fillAmount_ = 1;
    Sprite picture_;  // loaded for sprite
};

}  // namespace eng::ui
