// Costs of the screen layer per frame with a busy screen (about 300 elements).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiScene.h"

namespace {

using namespace eng;
using namespace eng::ui;

// Counts draws and does nothing else.
class NullDraw : public ScreenDraw {
  public:
    // Adds up over all frames; BM_DrawScreen divides it by the iteration count to get draws for
    // one frame.
    size_t draws = 0;
    Vec2 canvasSize() const override { return {1080, 1920}; }
    void image(const ScreenImage&) override { ++draws; }
    void rect(const ScreenRect&, Color) override { ++draws; }
    void text(const ScreenText&) override { ++draws; }
    void pushClip(const ScreenRect&) override {}
    void popClip() override {}
    // An empty size for any text keeps the cost of measuring fonts out of the result.
    Vec2 measureText(std::string_view, float, bool, float) override { return {}; }
};

void BM_Layout(benchmark::State& state) {
    // The screen size is shared static state, so it is set before the scene is built and laid out.
    Input::setScreenSize({1080, 1920});
    World w;
    UiScene scene(w);
    auto& ui = w.system<UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.layout().size());
    state.counters["elements"] = static_cast<double>(ui.layout().size());
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndRaycast(benchmark::State& state) {
    Input::setScreenSize({1080, 1920});
    World w;
    UiScene scene(w);
    auto& ui = w.system<UiSystem>();
    for (auto _ : state) {
        // The layout is repeated in each pass, so this figure less that of BM_Layout approximates
        // the raycast alone.
        ui.layout();
        benchmark::DoNotOptimize(ui.raycast({540, 1500}));
    }
}
BENCHMARK(BM_LayoutAndRaycast)->Unit(benchmark::kMicrosecond);

void BM_DrawScreen(benchmark::State& state) {
    Input::setScreenSize({1080, 1920});
    World w;
    UiScene scene(w);
    auto& ui = w.system<UiSystem>();
    NullDraw d;
    for (auto _ : state) ui.drawScreen(d);
    state.counters["draws/frame"] =
        static_cast<double>(d.draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMicrosecond);

// A whole frame of the world with a finger dragging the list: routing, gliding, cell reuse.
void BM_FrameWhileScrolling(benchmark::State& state) {
    // Input outlives the world, so touches left by an earlier run are cleared first.
    Input::reset();
    Input::setScreenSize({1080, 1920});
    World w;
    UiScene scene(w);
    Vec2 at = scene.canvas->getComponent<Canvas>()->canvasToScreen({540, 300});
    Input::pointerDown(0, at);
    // The press gets a frame of its own, so the moves in the loop arrive as a drag of a finger
    // already down.
    w.tick(1.0f / 60);
    Input::endFrame();
    float dir = -1;
    for (auto _ : state) {
        at.y += dir * 12;
        // The finger turns round just past either end of the band: a step from 1308 to 1296 flips
        // the direction, and the next one returns to 1308.
        if (at.y < 1300 || at.y > 1800) dir = -dir;
        Input::pointerMove(0, at);
        w.tick(1.0f / 60);
        Input::endFrame();
    }
    // Lifts the finger, so that the next benchmark does not start with it held down.
    Input::reset();
}
BENCHMARK(BM_FrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
