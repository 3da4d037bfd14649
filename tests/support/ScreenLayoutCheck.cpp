/*
 * Collects the boxes of the texts and buttons that can be seen from the UI layout, then describes
 * in words each pair that overlaps, each text too big for its frame and each box cut by the
 * screen's edge. Texts are measured twice, once in canvas units and once as the window's
 * whole-pixel font draws them, because rounding the font size can change widths and line breaks.
 * An empty list means no problem was found, which is also the answer when the world has no UI
 * system.
 */
#include "tests/support/ScreenLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/ScreenDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace test {
namespace {

// Alpha at or below this counts as invisible.
constexpr float kVisibleAlpha = 0.05f;
constexpr float kSlack = 1.0f;  // canvas units a box may touch another by

std::string pathOf(const eng::GameObject* o) {
    std::string p = o->name;
    for (const eng::GameObject* q = o->parent(); q; q = q->parent()) p = q->name + "/" + p;
    return p;
}

// An object counts as inside itself. A null b gives false, so callers test for "no limit" first.
bool inside(const eng::GameObject* a, const eng::GameObject* b) {
    for (const eng::GameObject* q = a; q; q = q->parent())
        if (q == b) return true;
    return false;
}

// A scale of 0 on either axis makes the determinant 0, and nothing is drawn then.
bool scaledAway(const eng::ui::UiFrame& f) {
    const float det = f.toCanvas.determinant();
    return det > -1e-6f && det < 1e-6f;
}

std::string describe(const eng::ui::UiRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.w, r.h);
    return buf;
}

}  // namespace

int DrawnText::lines() const {
    // Rounded, because scaling back from pixels leaves small errors: 59.8 over a line height of 20
    // is 3 lines.
    return lineHeight > 0 ? static_cast<int>(std::lround(size.y / lineHeight)) : 0;
}

DrawnText drawnText(const eng::ui::Label& label, const eng::ui::UiRect& rect, float k) {
    // As DeviceScreenDraw::text lays it out.
    const float want = label.fittedFontSize() * k;
    // The font is drawn at a whole pixel size, so the wrap width is stretched by the same ratio
    // and the result scaled back. With a fitted size of 25, k of 0.5 and a box 200 wide, want is
    // 12.5 and px 13, wrap is 104 pixels, and back is about 1.92, which turns 104 pixels into 200
    // units again. Both want and k must be above 0, as they are divided by.
    const float px = std::max(1.0f, std::round(want));
    const float wrap = label.wrap ? std::floor(rect.w * k * px / want) : 0;
    const float back = want / px / k;
    DrawnText out;
    out.size = eng::measureText(label.text, px, label.bold, wrap) * back;
    // Measured without wrapping, so this is the height of a single line.
    out.lineHeight = eng::measureText("Ag", px, label.bold).y * back;
    return out;
}

std::vector<ScreenBox> visibleScreenBoxes(eng::World& world, const eng::GameObject* under) {
    std::vector<ScreenBox> out;
    auto* ui = world.findSystem<eng::ui::UiSystem>();
    if (!ui) return out;
    // What a scroll view's mask lets show: the part inside it, nothing of what lies outside.
    auto add = [&out](ScreenBox b, const eng::ui::UiSystem::Entry& e) {
        if (e.clipped) {
            b.box = eng::ui::UiRect::intersect(b.box, e.clip);
            if (b.box.empty()) return;
        }
        out.push_back(std::move(b));
    };
    for (const eng::ui::UiSystem::Entry& e : ui->layout()) {
        if (!e.object->activeInHierarchy() || scaledAway(e.frame)) continue;
        if (under && !inside(e.object, under)) continue;
        auto* label = e.object->getComponent<eng::ui::Label>();
        auto* button = e.object->getComponent<eng::ui::Button>();
        // The label is tried first, so an object with both a visible text and a button gives the
        // box of its text.
        if (label && label->enabled() && !label->text.empty() &&
            label->drawColor().a > kVisibleAlpha) {
            // The text's own block where it is drawn, at the size it is drawn at.
            const float size = label->fittedFontSize();
            const eng::Vec2 m =
                eng::measureText(label->text, size, label->bold, label->wrap ? e.frame.rect.w : 0);
            eng::ui::UiFrame block = e.frame;
            // Only the block the text fills counts, so the empty part of a wide label may lie over
            // other things.
            block.rect = eng::ui::Label::placeBlock(e.frame.rect, m, label->alignment);
            add({pathOf(e.object), block.bounds(), true, e.object}, e);
        } else if (button && button->enabled() && e.graphic &&
                   e.graphic->drawColor().a > kVisibleAlpha) {
            add({pathOf(e.object), e.frame.bounds(), false, e.object}, e);
        }
    }
    return out;
}

std::vector<std::string> screenLayoutProblems(eng::World& world, const eng::GameObject* under) {
    std::vector<std::string> problems;
    const std::vector<ScreenBox> boxes = visibleScreenBoxes(world, under);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ScreenBox& a = boxes[i];
        // Starting after i compares each pair once and no box with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const ScreenBox& b = boxes[j];
            // A caption lies on its own button on purpose, so boxes of an object and its ancestor
            // are not compared.
            if (inside(a.object, b.object) || inside(b.object, a.object)) continue;
            // The shared width, negative when the boxes are apart: spans 0 to 100 and 90 to 150
            // share 100 - 90 = 10. Both width and height must exceed the slack, so boxes that
            // merely share an edge pass.
            const float w =
                std::min(a.box.x + a.box.w, b.box.x + b.box.w) - std::max(a.box.x, b.box.x);
            const float h =
                std::min(a.box.y + a.box.h, b.box.y + b.box.h) - std::max(a.box.y, b.box.y);
            if (w > kSlack && h > kSlack)
                problems.push_back(a.path + " " + describe(a.box) + " meets " + b.path + " " +
                                   describe(b.box));
        }
    }
    // Texts that overflow their box even at their smallest size.
    auto* ui = world.findSystem<eng::ui::UiSystem>();
    if (!ui) return problems;
    // Goes through the layout again because the boxes hold the text's block, not the frame it has
    // to fit. Clipping is ignored here, so a text scrolled out of view is checked as well.
    for (const eng::ui::UiSystem::Entry& e : ui->layout()) {
        auto* label = e.object->getComponent<eng::ui::Label>();
        if (!label || !label->enabled() || !e.object->activeInHierarchy() || label->text.empty() ||
            label->drawColor().a <= kVisibleAlpha || scaledAway(e.frame) ||
            (under && !inside(e.object, under)))
            continue;
        const eng::Vec2 m = eng::measureText(label->text, label->fittedFontSize(), label->bold,
                                             label->wrap ? e.frame.rect.w : 0);
        if (m.x > e.frame.rect.w + kSlack || m.y > e.frame.rect.h + kSlack)
            problems.push_back(pathOf(e.object) + " \"" + label->text + "\" needs " +
                               describe({0, 0, m.x, m.y}) + " in " + describe(e.frame.rect));
        // As the window's pixels draw it: a line more than the canvas measure says, or wider
        // than its box by more than the rounding of a pixel or two.
        const eng::CanvasMapping map = eng::CanvasMapping::current();
        const eng::ui::UiRect box = e.frame.rect;
        const DrawnText drawn = drawnText(*label, box, map.scale);
        // Two window pixels in canvas units, which is 4 units at a scale of 0.5.
        const float pixels = 2 / map.scale;
        if (drawn.size.x > box.w + pixels || drawn.size.y > box.h + pixels + kSlack)
            problems.push_back(pathOf(e.object) + " \"" + label->text + "\" drawn needs " +
                               describe({0, 0, drawn.size.x, drawn.size.y}) + " in " +
                               describe(box));
    }
    // Nothing is cut by the screen's edge (a panel slid wholly off it is put away).
    const eng::Vec2 canvas = eng::CanvasMapping::current().size;
    for (const ScreenBox& b : boxes) {
        // On a canvas 1080 wide, a box starting at 1080 is skipped as put away, while one from
        // 1000 to 1100 is reported as cut.
        const bool off = b.box.x >= canvas.x || b.box.y >= canvas.y || b.box.x + b.box.w <= 0 ||
                         b.box.y + b.box.h <= 0;
        if (off) continue;
        if (b.box.x < -kSlack || b.box.y < -kSlack || b.box.x + b.box.w > canvas.x + kSlack ||
            b.box.y + b.box.h > canvas.y + kSlack)
            problems.push_back(b.path + " " + describe(b.box) + " leaves the screen " +
                               describe({0, 0, canvas.x, canvas.y}));
    }
    return problems;
}

}  // namespace test
