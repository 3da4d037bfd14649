#include "game/passengers/BubbleText.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/util/LineBreak.h"

std::string BubbleText::SplitInTwo(std::string_view line) {
    return LineBreak::SplitInTwo(line);
}

namespace {

constexpr float kSeam = 0.03f;

// The line broken into lines, kept from bubble to bubble (main thread only): breaking allocates
// nothing in play once the level's lines have been warmed.
std::string& brokenLine() {
    static std::string lines;
    return lines;
}

// The line broken into `lines` lines (the line itself for one).
std::string_view brokenInto(std::string_view line, int lines) {
    if (lines <= 1) return line;
    std::string& out = brokenLine();
    LineBreak::SplitInto(line, lines, out);
    return out;
}

}  // namespace

void BubbleText::Warm(const eng::TextRenderer& style, std::string_view line) {
    for (int n = 1; n <= kMaxLines; ++n) {
        const std::string_view text = brokenInto(line, n);
        if (style.measureAhead(text).x * kTextSize <= kMaxWidth) return;
    }
}

eng::Vec2 BubbleText::Fit(eng::TextRenderer& text, std::string_view line) {
    text.size = kTextSize;
    for (int n = 1; n <= kMaxLines; ++n) {
        text.setText(brokenInto(line, n));
        const eng::Vec2 box = text.boxSize();
        if (box.x <= kMaxWidth) return box;
    }
    // Still too wide in the most lines the balloon takes: a word longer than the balloon. Only
    // then does the text get smaller.
    const eng::Vec2 box = text.boxSize();
    text.size = std::max(kMinTextSize, kTextSize * kMaxWidth / box.x);
    return text.boxSize();
}

float BubbleText::BodyHeight(eng::Vec2 textBox) {
    return std::max(kMinBodyHeight, textBox.y + kBodyPadding);
}

float BubbleText::BodyLeft(float tipFrom, float tipTo, float scale, float left, float right) {
    // The furthest the body may slide either way with the tail still on its straight edge.
    const float most = -kTailLeft - kCorner;
    const float least = kTailRight + kCorner - kBodyWidth;
    float body = kBodyLeft;
    if (scale <= 0) return body;
    const float bodyLeft = std::min(tipFrom, tipTo) + (body - kOverhang) * scale;
    const float bodyRight = std::max(tipFrom, tipTo) + (body + kBodyWidth + kOverhang) * scale;
    if (bodyLeft < left)
        body += (left - bodyLeft) / scale;
    else if (bodyRight > right)
        body -= (bodyRight - right) / scale;
    return std::clamp(body, least, most);
}

void BubbleText::Arrange(eng::GameObject& bubble, eng::Vec2 textBox, float bodyLeft) {
    const float height = BodyHeight(textBox);
    if (bubble.childCount() > 0)
        bubble.child(0)->transform().setLocalPosition(
            {bodyLeft + kBodyWidth * 0.5f, kBodyBottom + height * 0.5f, 0});
    // Each picture by its lower-left corner; the outline lies a stroke inside the picture.
    const float x = bodyLeft - kOverhang;
    const float middleFrom = kBodyBottom - kBottomCapOutline + kBottomCap;
    const float middleTo = kBodyBottom + height + kTopCapOutline - kTopCap;
    auto place = [&](std::string_view name, float y, float h) {
        eng::GameObject* piece = bubble.findChild(name);
        if (!piece) return;
        piece->transform().setLocalPosition({x, y, 0});
        if (auto* sr = piece->getComponent<eng::SpriteRenderer>()) {
            sr->pivot = {0, 0};
            sr->size = {kBodyWidth + 2 * kOverhang, h};
        }
    };
    // Drawn in this order whatever the sorting orders share: the middle under the caps, the
    // tail over the body's edge and the text over all of it. Set as it is shown, so that a
    // balloon taken again from the pool draws over what came before it.
    auto raise = [&](eng::GameObject* o) {
        if (!o) return;
        if (auto* r = o->getComponent<eng::SpriteRenderer>()) r->renewSerial();
        if (auto* r = o->getComponent<eng::TextRenderer>()) r->renewSerial();
    };
    raise(bubble.findChild("BodyMiddle"));
    raise(bubble.findChild("BodyBottom"));
    raise(bubble.findChild("BodyTop"));
    raise(&bubble);
    if (bubble.childCount() > 0) raise(bubble.child(0));
    place("BodyBottom", kBodyBottom - kBottomCapOutline, kBottomCap);
    // The middle reaches under both caps (it draws below them), so that no seam shows where
    // the pictures' edges meet.
    place("BodyMiddle", middleFrom - kSeam, std::max(middleTo - middleFrom, 0.0f) + 2 * kSeam);
    place("BodyTop", middleTo, kTopCap);
}
