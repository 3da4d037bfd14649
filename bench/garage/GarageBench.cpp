// The garage: opening it from the home screen's button (the screen's creation, its 18 car
// buttons laid out and the first frame's draw list), and one frame while the strip glides
// between panels, with every malloc of the process counted (none is allowed there).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "bench/support/CountingMalloc.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenDraw.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/CanvasSplash.h"

namespace {
auto& g_counting = benchalloc::counting;
auto& g_allocs = benchalloc::allocations;

constexpr float kFrame = 1.0f / 60;

// Counts what a frame would draw and draws nothing.
class CountingDraw : public eng::ScreenDraw {
  public:
    long draws = 0;
    eng::Vec2 canvasSize() const override { return {1080, 1920}; }
    void image(const eng::ScreenImage&) override { ++draws; }
    void rect(const eng::ScreenRect&, eng::Color) override { ++draws; }
    void text(const eng::ScreenText&) override { ++draws; }
    void pushClip(const eng::ScreenRect&) override {}
    void popClip() override {}
    eng::Vec2 measureText(std::string_view, float, bool, float) override { return {}; }
};

// The game scene of a returning player on the home screen, the garage not yet opened. The
// home screen's frames are drawn as a window would draw them, so what the first frame of the
// garage costs is the garage's own.
struct Scene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    CountingDraw draw;

    Scene() {
        eng::Random::seed(7);
        eng::Input::reset();
        eng::Input::setScreenSize({1080, 1920});
        // The splash was shown at this run's start and the privacy question answered long ago.
        CanvasSplash::isGameLoaded = true;
        store->setInt(StoreKey::hasConsentTaken, 1);
        store->setInt(StoreKey::isGDPRVerified, 1);
        store->setInt(StoreKey::isPersonalizedContentallowed, 1);
        store->setInt(StoreKey::VIP, 1);
        store->setInt(StoreKey::Cash, 2500);
        store->setInt(StoreKey::NormalCar(3), 1);
        scene::registerScenes(*world);
        world->loadScene(scene::kGameScene);
        for (int i = 0; i < 90; ++i) frame();
    }
    void frame() {
        world->tick(kFrame);
        world->system<eng::ui::UiSystem>().drawScreen(draw);
        eng::Input::endFrame();
    }
};

void BM_OpenGarage(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    CountingDraw draw;
    long elements = 0;
    double phases[3] = {};  // the press and its frame, the layout, the draw list
    // The first opening of the process: the texts of the garage measured for the first time.
    // Later ones find their sizes measured, as a second opening in a game does.
    double first = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Scene>();
        eng::ui::UiSystem& ui = s->world->system<eng::ui::UiSystem>();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        GameCanvasControl::Instance->OnGarageButtonpressed();
        s->world->tick(kFrame);
        const auto t1 = Clock::now();
        elements = static_cast<long>(ui.layout().size());
        const auto t2 = Clock::now();
        ui.drawScreen(draw);
        const auto t3 = Clock::now();
        state.PauseTiming();
        phases[0] += ms(t1 - t0);
        phases[1] += ms(t2 - t1);
        phases[2] += ms(t3 - t2);
        if (first < 0) first = ms(t3 - t0);
        if (!GarageControl::Instance) state.SkipWithError("the garage did not open");
        s.reset();
        state.ResumeTiming();
    }
    state.counters["ui_elements"] = static_cast<double>(elements);
    const double n = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(draw.draws) / n;
    state.counters["press_frame_ms"] = phases[0] / n;
    state.counters["layout_ms"] = phases[1] / n;
    state.counters["draw_ms"] = phases[2] / n;
    state.counters["first_open_ms"] = first;
}
BENCHMARK(BM_OpenGarage)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GlideFrame(benchmark::State& state) {
    Scene s;
    GameCanvasControl::Instance->OnGarageButtonpressed();
    for (int i = 0; i < 60; ++i) s.frame();
    GarageControl& g = *GarageControl::Instance;
    eng::ui::UiSystem& ui = s.world->system<eng::ui::UiSystem>();
    CountingDraw draw;
    // One glide over every panel and back first, so that every banner change and button
    // animation has run once and their pools are warm.
    auto glide = [&](int to) {
        g.SelectedSubPanelNumber = to;
        for (int i = 0; i < 45; ++i) s.frame();
    };
    for (int p : {1, 2, 3, 2, 1, 0}) glide(p);
    long allocs = 0, frames = 0;
    int target = 0, left = 0;
    for (auto _ : state) {
        if (left == 0) {
            // Back and forth between the two normal panels: the strip always moving, the
            // banner and buttons as they are over normal panels.
            target = 1 - target;
            g.SelectedSubPanelNumber = target;
            left = 40;
        }
        --left;
        g_allocs = 0;
        g_counting = true;
        s.world->tick(kFrame);
        benchmark::DoNotOptimize(ui.layout().size());
        ui.drawScreen(draw);
        eng::Input::endFrame();
        g_counting = false;
        allocs += g_allocs.load();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    if (allocs > 0)
        state.SkipWithError(("heap allocations while the strip glides: " + std::to_string(allocs) +
                             " in " + std::to_string(frames) + " frames")
                                .c_str());
}
BENCHMARK(BM_GlideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
