/*
 * Measures a text, places its box in the world and asks the device to draw it. The box is measured
 * at one fixed font size and kept for size 1, so changing size costs no new measuring. worldBounds
 * stores the placement in placed_ and draw relies on it, so worldBounds comes first.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"

namespace eng {
namespace {
constexpr float kMeasureSize = 64;
// Largest raster size of world text; bigger text is scaled up from it.
constexpr int kMaxPixelSize = 256;

Vec2 anchorFraction(TextAnchor a) {
    // Relies on TextAnchor's order, three to a row from the top: MiddleRight is 5, column 2 and
    // row 1, which gives {1, 0.5}.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

void TextRenderer::setText(std::string_view t) {
    if (t == text_) return;
    text_.assign(t);
    measured_ = false;
}

void TextRenderer::remeasure() const {
    // bold is a public field that can change without a call, so the style measured is compared
    // here; setText clears measured_ itself.
    if (measured_ && measuredBold_ == bold) return;
    unitBox_ = FontLibrary::instance().measure(text_, kMeasureSize, bold) / kMeasureSize;
    measured_ = true;
    measuredBold_ = bold;
}

Vec2 TextRenderer::measureAhead(std::string_view t) const {
    return FontLibrary::instance().measure(t, kMeasureSize, bold) / kMeasureSize;
}

Vec2 TextRenderer::boxSize() const {
    remeasure();
    return unitBox_ * size;
}

bool TextRenderer::worldBounds(Bounds& out) const {
    if (text_.empty() || color.a <= 0 || size <= 0) return false;
    const Transform& t = transform();
    placed_ = {t.position().xy(), t.lossyScale(), t.rotation()};
    Vec2 box = boxSize();
    Vec2 s{std::fabs(placed_.scale.x), std::fabs(placed_.scale.y)};
    float w = box.x * s.x, h = box.y * s.y;
    if (w <= 0 || h <= 0) return false;
    Vec2 f = anchorFraction(anchor);
    // Box corners around the anchor point (world y up, anchor fractions from the top).
    Vec2 lo{-f.x * w, -(1 - f.y) * h}, hi{(1 - f.x) * w, f.y * h};
    out = Bounds::ofTurned(placed_.position, lo, hi, t.right());
    return true;
}

void TextRenderer::draw(RenderContext& ctx) const {
    float want = size * ctx.pixelsPerUnit();
    int px = std::clamp(static_cast<int>(std::lround(want)), 1, kMaxPixelSize);
    TextRequest req{text_, px, bold, 0, alignment};
    TextPlacement place;
    place.anchor = ctx.toPixel(placed_.position);
    place.anchorFraction = anchorFraction(anchor);
    // Makes up for rounding and clamping of the raster size: 300 wanted pixels are rendered at 256
    // and drawn about 1.17 times larger.
    float k = want / static_cast<float>(px);
    place.scale = {k * std::fabs(placed_.scale.x), k * std::fabs(placed_.scale.y)};
    place.angle = -placed_.rotation;
    place.pivot = place.anchor;
    place.color = color;
    ctx.device.drawText(req, place);
}

}  // namespace eng
