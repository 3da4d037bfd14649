#include "game/passengers/BubbleText.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/render/TextRenderer.h"

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string BubbleText::SplitInTwo(std::string_view line) {
    // Break points: between Chinese characters, next to one, and at spaces. The middle is
    // measured in display width, a Chinese character counting as two Latin ones.
    struct Break {
        size_t at;
        int width;  // of the text before it
    };
    std::vector<Break> breaks;
    int width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (continuation(c)) continue;
        if (i > 0) {
            size_t p = i - 1;
            while (p > 0 && continuation(static_cast<unsigned char>(line[p]))) --p;
            bool wideBefore = static_cast<unsigned char>(line[p]) >= 0x80;
            if (line[i] == ' ' || c >= 0x80 || wideBefore) breaks.push_back({i, width});
        }
        width += c >= 0x80 ? 2 : 1;
    }
    if (breaks.empty()) return std::string(line);
    Break best = *std::min_element(breaks.begin(), breaks.end(), [width](Break a, Break b) {
        return std::abs(2 * a.width - width) < std::abs(2 * b.width - width);
    });
    std::string out(line.substr(0, best.at));
    size_t rest = best.at;
    if (line[rest] == ' ') ++rest;
    out += '\n';
    out.append(line.substr(rest));
    return out;
}

void BubbleText::Fit(eng::TextRenderer& text, std::string_view line) {
    text.size = kTextSize;
    text.setText(line);
    eng::Vec2 box = text.boxSize();
    if (box.x <= kMaxWidth) return;
    std::string two = SplitInTwo(line);
    text.setText(two);
    box = text.boxSize();
    if (box.x <= kMaxWidth && box.y <= kMaxHeight) return;
    float k = std::min(box.x > 0 ? kMaxWidth / box.x : 1.0f, box.y > 0 ? kMaxHeight / box.y : 1.0f);
    text.size = std::max(kMinTextSize, kTextSize * std::min(k, 1.0f));
}
