// A busy screen in steady state allocates nothing per frame: layout, pointer routing, a drag
// through a recycling list with its gliding, and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/CountingNew.h"

namespace {
auto& g_allocations = testalloc::allocations;
// This program counts from its start.
const bool g_countingOn = (testalloc::counting = true);
}  // namespace

namespace eng::ui {
namespace {

class CountingDraw : public ScreenDraw {
  public:
    size_t draws = 0;
    Vec2 canvasSize() const override { return {1080, 1920}; }
    void image(const ScreenImage&) override { ++draws; }
    void rect(const ScreenRect&, Color) override { ++draws; }
    void text(const ScreenText&) override { ++draws; }
    void pushClip(const ScreenRect&) override {}
    void popClip() override {}
    Vec2 measureText(std::string_view, float, bool, float) override { return {}; }
};

TEST(UiAllocationTest, SteadyFramesAllocateNothing) {
    Input::reset();
    Input::setScreenSize({1080, 1920});
    World w;
    UiScene scene(w);
    CountingDraw draw;
    auto& ui = w.system<UiSystem>();
    Canvas& canvas = *scene.canvas->getComponent<Canvas>();
    int frames = 0;
    int furthest = 0;
    // A finger drags the list up and down; cells leave and come back through the pool.
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i, ++frames) {
            int phase = frames % 120;
            Vec2 at = canvas.canvasToScreen({540, 300 + (phase < 60 ? phase : 120 - phase) * 6.0f});
            if (phase == 0)
                Input::pointerDown(0, at);
            else if (phase == 110)
                Input::pointerUp(0, at);
            else if (phase < 110)
                Input::pointerMove(0, at);
            w.tick(1.0f / 60);
            ui.drawScreen(draw);
            Input::endFrame();
            furthest = std::max(furthest, scene.list->firstShown());
        }
    };
    run(600);  // warm up: pools, lists and caches reach their sizes
    long before = g_allocations.load();
    run(600);
    EXPECT_EQ(g_allocations.load() - before, 0) << "over 600 frames";
    EXPECT_GT(draw.draws, 0u);
    EXPECT_GE(furthest, 2);  // the drags did move cells through the pool
    Input::reset();
}

}  // namespace
}  // namespace eng::ui
