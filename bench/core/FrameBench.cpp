// One frame of a busy World: 2,000 objects with per-frame and per-step hooks and 500 running
// value animations (the figure to meet: 0.5 ms or less per frame in the release build).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"

namespace {

class Busy : public eng::Cloneable<Busy> {
  public:
    float speed = 1;
    float heading = 0;
    void fixedUpdate() override {
        transform().translate({speed * gameObject().world().clock().deltaTime, 0});
    }
    void update() override { heading += 0.5f; }
    void lateUpdate() override {
        if (transform().position().x > 10 || transform().position().x < -10) speed = -speed;
    }
};

// Returns a world already one second into its run, so the timed loop meets settled frames rather
// than the first ones after creation.
std::unique_ptr<eng::World> busyWorld(int objects, int animations) {
    auto world = std::make_unique<eng::World>();
    world->system<eng::Scheduler>();
    world->system<eng::TweenManager>();
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* o = world->create("busy");
        // Speeds cycle from 1 to 7 units a second; object 9, for example, gets 1 + 9 % 7 = 3.
        o->addComponent<Busy>()->speed = 1 + static_cast<float>(i % 7);
    }
    for (int i = 0; i < animations; ++i) {
        eng::GameObject* o = world->create("animated");
        // Durations run from 0.5 to 0.9 s, so a finite animation could end during the warm-up;
        // looping without end keeps the requested number running in every timed frame.
        eng::tweenMove(o, {5, static_cast<float>(i % 9)}, 0.5f + static_cast<float>(i % 5) * 0.1f)
            .loops(-1, eng::LoopType::Yoyo)
            .ease(eng::Ease::InOutSine);
    }
    for (int i = 0; i < 60; ++i) world->tick(1.0f / 60);
    return world;
}

void Frame(benchmark::State& state) {
    auto world = busyWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The same world carries on through all iterations, so each one times the next frame, not a
    // repeat of one.
    for (auto _ : state) world->tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations());
}
// Arguments are objects, then animations: the full load first, then each half alone to show its
// share.
BENCHMARK(Frame)->Args({2000, 500})->Args({2000, 0})->Args({0, 500})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
