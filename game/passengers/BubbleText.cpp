#include "game/passengers/BubbleText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/TextRenderer.h"

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string BubbleText::SplitInTwo(std::string_view line) {
    // Break points: before any character that starts a multi-byte sequence or follows one (Chinese
    // lines break between characters), and at spaces.
    std::vector<size_t> breaks;
    size_t mid = line.size() / 2;
    for (size_t i = 1; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (continuation(c)) continue;
        auto prev = static_cast<unsigned char>(line[i - 1]);
        bool wideHere = c >= 0x80;
        bool wideBefore = prev >= 0x80;
        if (line[i] == ' ' || wideHere || wideBefore) breaks.push_back(i);
    }
    if (breaks.empty()) return std::string(line);
    size_t best = *std::min_element(breaks.begin(), breaks.end(), [mid](size_t a, size_t b) {
        return std::labs(static_cast<long>(a) - static_cast<long>(mid)) <
               std::labs(static_cast<long>(b) - static_cast<long>(mid));
    });
    std::string out(line.substr(0, best));
    size_t rest = best;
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
