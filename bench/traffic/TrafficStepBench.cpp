// One physics step of the real game scene (every component's fixed update and every system's
// fixed step: the traffic cars, trains and their contacts, the car and all else) on the level
// with the most traffic spawners, with all five road segments releasing traffic and every pool
// already full. The step is timed between two markers inside the frame: a component that runs
// first in the fixed update and a system that runs last in the fixed step. Every malloc between
// them is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/CountingMalloc.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/store/Store.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/TrainSpwaner.h"

namespace {
auto& g_counting = benchalloc::counting;
auto& g_allocs = benchalloc::allocations;

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;

Clock::time_point g_stepStart, g_stepEnd;

// Made before the scene and kept across its load, so its fixed update is the frame's first.
class StepStart : public eng::Cloneable<StepStart> {
  public:
    void fixedUpdate() override {
        g_allocs = 0;
        g_counting = true;
        g_stepStart = Clock::now();
    }
};

// Runs after every other system's fixed step.
class StepEnd : public eng::WorldSystem {
  public:
    static constexpr int kOrder = 1 << 20;
    explicit StepEnd(eng::World&) {}
    void fixedStep(float) override {
        g_stepEnd = Clock::now();
        g_counting = false;
    }
};

size_t spawnersOf(eng::World& w) {
    std::vector<CarSpawner*> cars;
    std::vector<TrainSpwaner*> trains;
    w.findObjectsOfType(cars);
    w.findObjectsOfType(trains);
    return cars.size() + trains.size();
}

struct Scene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();

    explicit Scene(int level, bool markers) {
        eng::Random::seed(5);
        store->setInt(StoreKey::CurrentLevel, level);
        if (markers) {
            eng::GameObject* clock = world->create("Step Clock");
            clock->addComponent<StepStart>();
            world->dontDestroyOnLoad(clock);
            world->system<StepEnd>();
        }
        scene::registerScenes(*world);
        world->loadScene(scene::kGameScene);
        world->tick(kStep);
    }
    size_t spawners() { return spawnersOf(*world); }
};

// The level with the most car and train spawners.
int busiestLevel(size_t* count) {
    static int best = 0;
    static size_t most = 0;
    if (best == 0) {
        for (int level = 1; level <= 60; ++level) {
            Scene s(level, false);
            const size_t n = s.spawners();
            if (n > most) {
                most = n;
                best = level;
            }
        }
    }
    *count = most;
    return best;
}

void BM_TrafficPhysicsStep(benchmark::State& state) {
    size_t spawners = 0;
    const int level = busiestLevel(&spawners);
    Scene s(level, true);
    GenerateRoad* road = GameManager::Instance->RG.get();
    for (int n = 1; n < 5; ++n) road->SpawnCarForSegment(n);
    // A minute of traffic: every pool has made all its cars.
    for (int i = 0; i < 3000; ++i) s.world->tick(kStep);

    long steps = 0, allocs = 0;
    for (auto _ : state) {
        s.world->tick(kStep);
        state.SetIterationTime(std::chrono::duration<double>(g_stepEnd - g_stepStart).count());
        allocs += g_allocs.load();
        ++steps;
    }
    std::vector<EnemyCarControl*> vehicles;
    s.world->findObjectsOfType(vehicles);
    state.counters["level"] = level;
    state.counters["spawners"] = static_cast<double>(spawners);
    state.counters["vehicles_driving"] = static_cast<double>(vehicles.size());
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / steps : 0;
}
BENCHMARK(BM_TrafficPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
