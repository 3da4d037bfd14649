#pragma once
// What the renderers draw on: window pixels (origin top-left, +y down). The SDL device draws into
// a window or an off-screen surface; the null device only counts (logic-only runs, tests).
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ScreenDraw.h"

namespace eng {

struct SpriteAsset;

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba8 from(Color c) {
        auto q = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
};

// Laid out like SDL's vertex, so geometry goes to SDL without copying.
struct Vertex {
    float x = 0, y = 0;
    Rgba8 color;
    float u = 0, v = 0;
};

// A picture's rectangle, rotated about a point.
struct ImageQuad {
    float x = 0, y = 0, w = 0, h = 0;  // before rotation
    float angle = 0;                   // degrees clockwise on screen
    float cx = 0, cy = 0;              // rotation centre, relative to (x, y)
    bool flipX = false, flipY = false;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part of the picture shown (fractions)
    Color color = Color::white();
};

struct TextRequest {
    std::string_view text;
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;                    // pixels; 0: only '\n' breaks lines
    TextAlign align = TextAlign::Center;  // of the lines inside the text's box
};

// Where a text's box goes: `anchor` (pixels) is the point `anchorFraction` of the box (0, 0 its
// top-left), the box is the rendered text scaled by `scale`, turned by `angle` about `pivot`.
struct TextPlacement {
    Vec2 anchor{0, 0};
    Vec2 anchorFraction{0.5f, 0.5f};
    Vec2 scale{1, 1};
    float angle = 0;  // degrees clockwise
    Vec2 pivot{0, 0};
    Color color = Color::white();
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct DeviceStats {
    int images = 0, geometries = 0, texts = 0, rasters = 0, textRenders = 0;
    int lentRasters = 0;  // of `rasters`, those a batch had made beforehand
    int lentTexts = 0;    // of `textRenders`, those a text batch had made beforehand
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual Vec2 outputSize() const = 0;
    // Starts a frame cleared to the colour.
    virtual void begin(Color clear) = 0;
    // A sprite (rasterised at the size it is drawn); no sprite: a solid rectangle of q.color; a
    // sprite whose picture is missing: a magenta rectangle.
    virtual void drawImage(const SpriteAsset* sprite, const ImageQuad& q) = 0;
    // Triangles; textured by the sprite (rasterised about `pixelSize` wide) or plain.
    virtual void drawGeometry(const SpriteAsset* sprite, float pixelSize, const Vertex* vertices,
                              int count, const int* indices, int indexCount) = 0;
    virtual void drawText(const TextRequest& text, const TextPlacement& place) = 0;
    virtual void setClip(const ClipRect* clip) = 0;  // null: none
    // Ends the frame (does not present).
    virtual void end() {}
    // A picture that hid the whole window has gone: the large rasters it and its screen held go
    // now, before the pictures it hid are rasterised, rather than a little later.
    virtual void letGoLargeRasters() {}
    const DeviceStats& stats() const { return stats_; }

  protected:
    DeviceStats stats_;
};

}  // namespace eng
