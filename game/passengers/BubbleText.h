#pragma once
// Fits a line of talk onto the balloon: one line when it fits, else broken into two near the
// middle by the rules of its script (LineBreak), shrunk only when even that is too wide.
#include <string>
#include <string_view>

namespace eng {
class TextRenderer;
}

class BubbleText {
  public:
    static constexpr float kMaxWidth = 2.5f;  // inside the balloon, world units before scale
    static constexpr float kMaxHeight = 1.0f;
    static constexpr float kTextSize = 0.34f;  // line height when it fits
    static constexpr float kMinTextSize = 0.2f;

    static void Fit(eng::TextRenderer& text, std::string_view line);
    // Measures the line as Fit would on a bubble of this style, and keeps room for its split,
    // so that fitting it later asks the fonts nothing and allocates nothing.
    static void Warm(const eng::TextRenderer& style, std::string_view line);
    // The line broken once near its middle ('\n'); unchanged when it has no break point.
    static std::string SplitInTwo(std::string_view line);
};
