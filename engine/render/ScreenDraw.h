#pragma once
// How the screen layer draws: after the world, in canvas units (see CanvasMapping: origin at the
// bottom-left, +y up, angles in degrees counter-clockwise). Draws land in the order submitted.
//
//   class Hud : public eng::ScreenLayer {
//       void drawScreen(eng::ScreenDraw& d) override {
//           d.image({.sprite = eng::Sprite::load("ui/panel"), .rect = {40, 1700, 1000, 180}});
//           d.text({.text = "LEVEL 3", .rect = {40, 1700, 1000, 180}, .fontSize = 72});
//       }
//   };
//   eng::addScreenLayer(world, &hud);
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

class World;

struct ScreenRect {
    float x = 0, y = 0;  // bottom-left corner
    float w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// How much of an image shows (UI progress bars, cooldown rings).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct ScreenImage {
    Sprite sprite;                 // no sprite: a plain rectangle of `color`
    ScreenRect rect;               // before rotation
    Color color = Color::white();  // multiplies the picture, alpha included
    float rotation = 0;            // degrees counter-clockwise about the pivot
    Vec2 pivot{0.5f, 0.5f};        // fraction of rect
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: the sweep starts at 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;    // Radial360 only
    bool preserveAspect = false;  // fit the picture inside rect keeping its proportions
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct ScreenText {
    std::string_view text;  // UTF-8, Chinese included; '\n' breaks the line
    ScreenRect rect;        // the box the text is aligned in (before rotation)
    float fontSize = 40;    // canvas units (the font's pixel size on the reference canvas)
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool wrap = false;       // break lines to fit rect.w
    float rotation = 0;      // degrees counter-clockwise about the pivot
    Vec2 pivot{0.5f, 0.5f};  // fraction of rect
};

class ScreenDraw {
  public:
    virtual ~ScreenDraw() = default;
    // The canvas covering the window, in canvas units (1080 wide or 1920 high at least).
    virtual Vec2 canvasSize() const = 0;
    virtual void image(const ScreenImage& img) = 0;
    virtual void rect(const ScreenRect& r, Color color) = 0;
    virtual void text(const ScreenText& t) = 0;
    // Clips later draws to r (intersected with the clip already in force) until the matching pop.
    virtual void pushClip(const ScreenRect& r) = 0;
    virtual void popClip() = 0;
    // Size of the text's box in canvas units, laid out as text() would.
    virtual Vec2 measureText(std::string_view text, float fontSize, bool bold = false,
                             float wrapWidth = 0) = 0;
};

// A screen layer: asked to draw each drawn frame, after the world's renderers below
// kOverScreenOrder and before those at or above it (bursts shown over the interface).
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    // Asked before anything of the frame is drawn, for a canvas of `canvasSize` units: whether
    // what drawScreen will draw next hides the whole window (an opaque picture over all of it,
    // a splash). Then nothing under it is drawn, nor rasterised, which saves the memory of
    // every picture it hides.
    virtual bool coversScreen(Vec2 canvasSize) {
        (void)canvasSize;
        return false;
    }
    virtual void drawScreen(ScreenDraw& draw) = 0;
};

// World renderers with a sorting order at or above this draw over the screen layer.
constexpr int kOverScreenOrder = 21;

// The world's screen layers draw in ascending order (equal orders in the order added). A layer
// must be removed before it is destroyed.
void addScreenLayer(World& world, ScreenLayer* layer, int order = 0);
void removeScreenLayer(World& world, ScreenLayer* layer);

// Text measurement without drawing (layout, tests): the same result as ScreenDraw::measureText.
Vec2 measureText(std::string_view text, float fontSize, bool bold = false, float wrapWidth = 0);

}  // namespace eng
