#include "game/passengers/BubbleText.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "game/util/LineBreak.h"

std::string BubbleText::SplitInTwo(std::string_view line) {
    return LineBreak::SplitInTwo(line);
}

namespace {

// The line split in two, kept from bubble to bubble (main thread only): splitting allocates
// nothing in play once the level's lines have been warmed.
std::string& splitLine() {
    static std::string two;
    return two;
}

}  // namespace

void BubbleText::Warm(const eng::TextRenderer& style, std::string_view line) {
    if (style.measureAhead(line).x * kTextSize <= kMaxWidth) return;
    std::string& two = splitLine();
    LineBreak::SplitInTwo(line, two);
    style.measureAhead(two);
}

void BubbleText::Fit(eng::TextRenderer& text, std::string_view line) {
    text.size = kTextSize;
    text.setText(line);
    eng::Vec2 box = text.boxSize();
    if (box.x <= kMaxWidth) return;
    std::string& two = splitLine();
    LineBreak::SplitInTwo(line, two);
    text.setText(two);
    box = text.boxSize();
    if (box.x <= kMaxWidth && box.y <= kMaxHeight) return;
    float k = std::min(box.x > 0 ? kMaxWidth / box.x : 1.0f, box.y > 0 ? kMaxHeight / box.y : 1.0f);
    text.size = std::max(kMinTextSize, kTextSize * std::min(k, 1.0f));
}
