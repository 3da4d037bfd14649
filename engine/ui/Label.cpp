/*
 * Measures a label's text, shrinks it to fit and draws it. draw takes its font size from
 * fittedFontSize, which remembers one result and calls fitFor again once the text, font size or
 * rectangle differs. warmFit runs the same measuring ahead of time and leaves that remembered
 * result alone. Shadow and outline are extra copies of the text drawn before the main one, so they
 * lie beneath it.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPlacement.h"

namespace eng::ui {

Vec2 Label::alignmentFactors(TextAlign a) {
    // Relies on the enum's order, rows of three from the top: MiddleRight is 5, so 5 % 3 = 2 gives
    // x = 1 and 5 / 3 = 1 gives y = 0.5.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

UiRect Label::placeBlock(const UiRect& r, Vec2 block, TextAlign a) {
    Vec2 f = alignmentFactors(a);
    return {r.x + (r.w - block.x) * f.x, r.y + (r.h - block.y) * f.y, block.x, block.y};
}

size_t Label::characterCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;  // continuation bytes do not start a character
    return n;
}

}  // namespace eng::ui

namespace eng::ui {

Vec2 Label::preferredSize() const {
    float width = 0;
    if (wrap)
        if (auto* rt = rectTransform()) width = rt->rect().w;
    // Measured at the full fontSize, not the fitted one, so the result can exceed the rectangle; a
    // width of 0 means no wrapping.
    return eng::measureText(text, fontSize, bold, width);
}

float Label::fittedFontSize() const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty() || minFontScale >= 1) return fontSize;
    const UiRect r = rt->rect();
    if (fitFor_ == fontSize && fitW_ == r.w && fitH_ == r.h && fitText_ == text) return fitSize_;
    fitText_ = text;
    fitFor_ = fontSize;
    fitW_ = r.w;
    fitH_ = r.h;
    fitSize_ = fitFor(text, r);
    return fitSize_;
}

float Label::fitFor(std::string_view t, const UiRect& r) const {
    float size = fontSize;
    // Even a minFontScale of 0 leaves a tenth of fontSize.
    const float smallest = fontSize * std::max(minFontScale, 0.1f);
    // Text grows about linearly with its size, so a few steps down find the largest that fits.
    for (int step = 0; step < 8 && size > smallest; ++step) {
        const Vec2 m = eng::measureText(t, size, bold, wrap ? r.w : 0);
        // The worse of the two ratios decides; the floor of 1 avoids dividing by zero in an empty
        // rectangle.
        const float over = std::max(m.x / std::max(r.w, 1.0f), m.y / std::max(r.h, 1.0f));
        if (over <= 1.0f) break;
        // Text 500 wide in 400 gives over = 1.25, so size 40 becomes 32. The 0.97 makes each step
        // shrink by at least 3% until smallest is reached, even when the text is barely too large.
        size = std::max(smallest, size * std::min(0.97f, 1.0f / over));
    }
    return size;
}

void Label::warmFit(std::string_view t) const {
    const RectTransform* rt = rectTransform();
    if (!rt || t.empty() || minFontScale >= 1) return;  // drawn at fontSize, never measured
    fitFor(t, rt->rect());
    // Room to remember the fit of the longest text warmed, so showing it copies into place.
    if (fitText_.capacity() < t.size()) fitText_.reserve(t.size());
}

void Label::draw(ScreenDraw& d, const UiFrame& frame, float k) {
    Color c = drawColor();
    if (c.a <= 0 || text.empty()) return;
    ScreenPlacement p = ScreenPlacement::of(frame, frame.rect, k);
    ScreenText t;
    t.text = text;
    t.rect = p.rect;
    t.pivot = p.pivot;
    t.rotation = p.rotation;
    // The fit uses the unscaled rectangle, so scaling this element does not force a new one.
    t.fontSize = fittedFontSize() * p.scale.y;
    t.bold = bold;
    t.wrap = wrap;
    int a = static_cast<int>(alignment);
    t.align = a % 3 == 0   ? eng::TextAlign::Left
              : a % 3 == 1 ? eng::TextAlign::Center
                           : eng::TextAlign::Right;
    t.valign = a / 3 == 0 ? TextVAlign::Top : a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    auto drawAt = [&](Vec2 offset, Color col) {
        ScreenText s = t;
        s.rect.x += offset.x * p.scale.x;
        s.rect.y += offset.y * p.scale.y;
        s.color = col;
        d.text(s);
    };
    // Multiplying by the text's alpha fades the shadow with it: 0.45 under text at 0.5 gives
    // 0.225.
    if (shadow) drawAt(shadowOffset, shadowColor.withAlpha(shadowColor.a * c.a));
    if (outline) {
        // Eight copies around the text: cheap with cached glyph textures, and reads well.
        static constexpr Vec2 kDirs[8] = {{1, 0},
                                          {-1, 0},
                                          {0, 1},
                                          {0, -1},
                                          {0.7071f, 0.7071f},
                                          {-0.7071f, 0.7071f},
                                          {0.7071f, -0.7071f},
                                          {-0.7071f, -0.7071f}};
        Color oc = outlineColor.withAlpha(outlineColor.a * c.a);
        // The 0.7071 entries have length 1, so diagonal copies sit as far out as straight ones.
        for (Vec2 dir : kDirs) drawAt(dir * outlineWidth, oc);
    }
    drawAt({}, c);
}

}  // namespace eng::ui
