// One 0.02 s frame of the real game scene headless (exactly one physics step, the frame's
// updates, scheduled calls, animations and the screen layer's layout), on the level whose road
// carries the most crossings, with the finger held so the car drives and lays no skid marks.
// Every malloc of the process is counted to show the heap allocations a step makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "bench/support/CountingMalloc.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameStateManager.h"
#include "game/control/InputReplay.h"
#include "game/data/StoreKey.h"
#include "game/level/LevelGenerator.h"
#include "game/sound/AudioManager.h"
#include "game/sound/CarEngineSimulator.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/LevelTime.h"

namespace {
auto& g_counting = benchalloc::counting;
auto& g_allocs = benchalloc::allocations;

constexpr float kStep = 0.02f;

// The level whose layout lists the most crossings.
int busiestLevel() {
    LevelGenerator table;
    int best = 1;
    size_t most = 0;
    for (int level = 1; level <= 60; ++level) {
        const size_t i = 2 * static_cast<size_t>(level - 1) + 1;
        if (i >= table.RoadTypes.size()) break;
        size_t n = 0;
        for (int32_t c : table.RoadTypes[i]) n += c > 0 ? 1 : 0;
        if (n > most) {
            most = n;
            best = level;
        }
    }
    return best;
}

struct Scene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    int level = busiestLevel();

    Scene() {
        eng::Random::seed(5);
        eng::Input::reset();
        eng::Input::setScreenSize({540, 960});
        store->setInt(StoreKey::SelectLevel, level);
        scene::registerScenes(*world);
        world->loadScene(scene::kGameScene);
        eng::Input::pointerDown(0, InputReplay::canvasToPixel({540, 700}, {540, 960}));
        // Play starts a second in; then let the traffic fill the road.
        for (int i = 0; i < 250; ++i) step();
    }
    void step() {
        world->tick(kStep);
        world->system<eng::ui::UiSystem>().layout();
        eng::Input::endFrame();
    }
};

void BM_BusiestLevelStep(benchmark::State& state) {
    auto s = std::make_unique<Scene>();
    long steps = 0, allocs = 0, skidSteps = 0;
    TargetWalker* car = GameManager::Instance->Car.get();
    for (auto _ : state) {
        const bool skidding = car && car->skidSpwned;
        g_allocs = 0;
        g_counting = true;
        s->step();
        g_counting = false;
        // Laying skid marks is the one allowed allocation; such steps are left out of the count.
        if (skidding || (car && car->skidSpwned)) {
            ++skidSteps;
        } else {
            allocs += g_allocs.load();
            ++steps;
        }
        if (GameStateManager::Instance()->eGameSate != GAMEING) {
            state.PauseTiming();
            s.reset();
            s = std::make_unique<Scene>();
            car = GameManager::Instance->Car.get();
            state.ResumeTiming();
        }
    }
    state.counters["level"] = s->level;
    state.counters["objects"] = static_cast<double>(s->world->objectCount());
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / steps : 0;
    state.counters["skid_steps"] = static_cast<double>(skidSteps);
}
BENCHMARK(BM_BusiestLevelStep)->Unit(benchmark::kMicrosecond);

// This area's share of that frame: the HUD, the level clock, the rev model and the screen
// layer's layout of the HUD (the only canvas the step lays out besides the host's overlays).
void BM_HudAndClockFrame(benchmark::State& state) {
    auto s = std::make_unique<Scene>();
    GameCanvasControl* hud = GameCanvasControl::Instance.get();
    LevelTime* clock = hud->LT.get();
    CarEngineSimulator* revs = AudioManager::Instance->carEngineSimulator.get();
    eng::ui::UiSystem& ui = s->world->system<eng::ui::UiSystem>();
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        g_allocs = 0;
        g_counting = true;
        hud->update();
        clock->update();
        revs->update();
        benchmark::DoNotOptimize(ui.layout().size());
        g_counting = false;
        allocs += g_allocs.load();
        ++frames;
    }
    state.counters["elements"] = static_cast<double>(ui.layout().size());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_HudAndClockFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
