#pragma once
// Text on the screen layer: UTF-8 (Chinese included), a font size in canvas units, colour,
// alignment inside the element's rectangle, and an optional outline or drop shadow.
//
// Labels do not take pointer events unless raycastTarget is set: text drawn over a button or a
// list cell lets the touch through to it.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label : public Cloneable<Label, Graphic> {
  public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;  // line height in canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    // Breaks lines at the rectangle's width (explicit "\n" always breaks).
    bool wrap = false;
    bool outline = false;
    Color outlineColor = Color{0, 0, 0, 0.6f};
    float outlineWidth = 3;
    bool shadow = false;
    Color shadowColor = Color{0, 0, 0, 0.45f};
    Vec2 shadowOffset{4, -4};
    // A text too large for its rectangle is drawn smaller, down to this share of fontSize, before
    // it ever overflows (1: never shrinks).
    float minFontScale = 0.6f;

    void setText(std::string_view t) { text.assign(t.data(), t.size()); }
    // Horizontal: 0 left, 0.5 centre, 1 right; vertical: 0 bottom, 0.5 middle, 1 top.
    static Vec2 alignmentFactors(TextAlign a);
    // Where a block of text of this size sits inside a rectangle, by alignment.
    static UiRect placeBlock(const UiRect& rect, Vec2 blockSize, TextAlign a);
    // Characters (code points) of a UTF-8 text: "伦敦" has 2.
    static size_t characterCount(std::string_view utf8);

    // The size the text takes, in canvas units (wrapped at the rectangle's width when wrap).
    Vec2 preferredSize() const;
    // The font size the text is drawn at: fontSize, or less when it would not fit (see
    // minFontScale).
    float fittedFontSize() const;
    void prepareHidden() const override { fittedFontSize(); }
    // Measures `text` as fitting it would, without showing it: a label whose texts are known
    // before they are shown (a clock's seconds) has them measured while its scene starts, and
    // fitting them in play costs no font work.
    void warmFit(std::string_view text) const;
    void draw(ScreenDraw& d, const UiFrame& frame, float k) override;

  private:
    float fitFor(std::string_view text, const UiRect& r) const;
    // The last fit worked out, kept while the text, the size and the rectangle stay the same.
    mutable std::string fitText_;
    mutable float fitFor_ = -1, fitW_ = -1, fitH_ = -1, fitSize_ = 0;
};

}  // namespace eng::ui
