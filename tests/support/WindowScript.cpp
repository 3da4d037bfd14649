/*
 * Turns a laid-out element into a point in window pixels, plays pointer gestures into the input,
 * and manages the pictures of real-window tests. A test sets a gesture with click or drag, which
 * only store it, then calls step once per frame while busy, and step sends the events.
 */
#include "tests/support/WindowScript.h"

#include <cstdlib>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/RealWindow.h"

namespace test {

eng::Vec2 pixelOf(eng::GameObject& element) {
    auto* rt = eng::ui::RectTransform::of(&element);
    const eng::ui::UiRect r = rt->frame().bounds();
    // The canvas is taken from the root of the element's tree, so the element must hang under one.
    eng::GameObject* top = &element;
    while (top->parent()) top = top->parent();
    auto* canvas = top->getComponent<eng::ui::Canvas>();
    return canvas->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
}

bool keepPictures() {
    const char* keep = std::getenv("CURBSIDE_KEEP_PICTURES");
    return keep && std::string_view(keep) == "1";
}

void PointerScript::drag(eng::Vec2 from, eng::Vec2 to, int frames) {
    from_ = from;
    to_ = to;
    frames_ = frames;
    frame_ = 0;
}

void PointerScript::step() {
    if (frame_ < 0) return;
    if (frame_ == 0) eng::Input::pointerDown(0, from_);
    // With 4 frames the down goes out on step 0, moves at 1/4, 1/2 and 3/4 of the way, and the up
    // at the end point; a click's 1 frame gives down, then up.
    if (frame_ > 0 && frame_ <= frames_) {
        const float k = static_cast<float>(frame_) / static_cast<float>(frames_);
        const eng::Vec2 at = from_ + (to_ - from_) * k;
        if (frame_ < frames_)
            eng::Input::pointerMove(0, at);
        else
            eng::Input::pointerUp(0, at);
    }
    if (++frame_ > frames_) frame_ = -1;
}

void RealWindowTest::SetUp() {
    if (!realWindowWanted()) GTEST_SKIP() << kRealWindowHint;
}

std::filesystem::path RealWindowTest::picture(const std::string& name) const {
    return std::filesystem::temp_directory_path() /
           ("curbside_" + area_ + "_" + name + "_" + freshProcessToken() + ".png");
}

void RealWindowTest::done(const std::filesystem::path& file) const {
    if (!HasFailure() && !keepPictures()) std::filesystem::remove(file);
}

}  // namespace test
