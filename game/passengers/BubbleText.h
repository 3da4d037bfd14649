#pragma once
// Lays out a talk balloon: the line of talk at the balloon's text size, broken into as few lines
// of about equal width as keep it inside the balloon's width (by the rules of its script,
// LineBreak), and the balloon's body grown to hold them. The body stands on the tail, whose tip
// is the balloon's origin (at the passenger), and slides sideways along it to stay on screen.
//
// The body is three pictures stacked (a top cap, a middle stretched to the height wanted and a
// bottom cap with the shadow): the sizes below are those of the pictures (people/talk_*).
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class TextRenderer;
}  // namespace eng

class BubbleText {
  public:
    static constexpr float kMaxWidth = 2.9f;  // of the text, world units before scale
    static constexpr float kTextSize = 0.34f;
    static constexpr float kMinTextSize = 0.2f;  // only for a word too wide on its own
    static constexpr int kMaxLines = 5;

    // The body's outline, from the tail's tip: its width, its height at least (one line), the
    // room kept around the text, its bottom edge and its usual left edge.
    static constexpr float kBodyWidth = 3.2f;
    static constexpr float kMinBodyHeight = 1.16f;
    static constexpr float kBodyPadding = 0.36f;
    static constexpr float kBodyBottom = 0.26f;
    static constexpr float kBodyLeft = -1.35f;
    // The tail's base spans this much either side of the tip, and the body's rounded corners
    // take this much of each end: the tail stays on the straight edge between them.
    static constexpr float kTailLeft = 0.05f, kTailRight = 0.21f, kCorner = 0.16f;
    // The pictures: each cap's height and where the outline runs in it, the stroke's overhang.
    static constexpr float kTopCap = 0.24f, kTopCapOutline = 0.04f;
    static constexpr float kBottomCap = 0.30f, kBottomCapOutline = 0.10f;
    static constexpr float kOverhang = 0.04f;

    // Puts the line on `text` as it fits and returns its box (world units before scale).
    static eng::Vec2 Fit(eng::TextRenderer& text, std::string_view line);
    // Measures the line as Fit would on a bubble of this style, and keeps room for its breaks,
    // so that fitting it later asks the fonts nothing and allocates nothing.
    static void Warm(const eng::TextRenderer& style, std::string_view line);
    // The line broken once near its middle ('\n'); unchanged when it has no break point.
    static std::string SplitInTwo(std::string_view line);

    // The body's height for a text box.
    static float BodyHeight(eng::Vec2 textBox);
    // The body's left edge (from the tip, before scale) for a balloon drawn at `scale` whose tip
    // moves between world x `tipFrom` and `tipTo` while it shows (its passenger walks on), so
    // that it stays between world x `left` and `right` where it can while the tail stays under
    // it.
    static float BodyLeft(float tipFrom, float tipTo, float scale, float left, float right);
    // Places the text (child 0) and the body's pictures of `bubble` for a text box and a body's
    // left edge.
    static void Arrange(eng::GameObject& bubble, eng::Vec2 textBox, float bodyLeft);
};
