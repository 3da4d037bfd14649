// A World in steady state allocates nothing per frame: per-frame and per-step hooks, running
// routines, repeating calls, value animations and sequences, and an object switched on and off.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "tests/support/CountingNew.h"

namespace {
auto& g_counting = testalloc::counting;
auto& g_allocations = testalloc::allocations;
}  // namespace

namespace {

class Mover : public eng::Cloneable<Mover> {
  public:
    float speed = 1;
    eng::Ref<eng::GameObject> buddy;
    int steps = 0, frames = 0;
    void fixedUpdate() override {
        ++steps;
        transform().translate({speed * gameObject().world().clock().deltaTime, 0});
    }
    void update() override {
        ++frames;
        if (buddy) buddy->transform().rotate(1);
    }
    void lateUpdate() override { speed = -speed; }
};

class Blinker : public eng::Cloneable<Blinker> {
  public:
    eng::Ref<eng::GameObject> light;
    int ticks = 0, calls = 0;
    bool flag = false;
    void start() override {
        eng::startRoutine(this, blink());
        eng::startRoutine(this, waitForFlag());
        eng::invokeRepeating(
            this, [this] { ++calls; }, 0.1f, 0.25f);
        eng::invokeRepeating(
            this, [this] { flag = !flag; }, 0, 0.5f);
    }
    void update() override { light->setActive(!light->activeSelf()); }

    eng::Routine blink() {
        for (;;) {
            ++ticks;
            co_await eng::WaitSeconds{0.1f};
            co_await eng::nextFrame();
            co_await step();
        }
    }
    eng::Routine step() { co_await eng::WaitFrames{2}; }
    eng::Routine waitForFlag() {
        for (;;) {
            co_await eng::WaitUntil{[this] { return flag; }};
            co_await eng::WaitWhile{[this] { return flag; }};
        }
    }
};

TEST(FrameAllocations, SteadyStateFramesAllocateNothing) {
    eng::World world;
    world.system<eng::Scheduler>();
    world.system<eng::TweenManager>();
    std::vector<Mover*> movers;
    for (int i = 0; i < 200; ++i) {
        eng::GameObject* o = world.create("mover");
        auto* m = o->addComponent<Mover>();
        m->buddy = world.create("buddy", o);
        movers.push_back(m);
    }
    std::vector<Blinker*> blinkers;
    for (int i = 0; i < 20; ++i) {
        eng::GameObject* o = world.create("blinker");
        auto* b = o->addComponent<Blinker>();
        b->light = world.create("light", o);
        blinkers.push_back(b);
    }
    int ends = 0;
    for (int i = 0; i < 50; ++i) {
        eng::GameObject* o = world.create("animated");
        eng::tweenMove(o, {5, 0}, 0.7f).loops(-1, eng::LoopType::Yoyo).ease(eng::Ease::InOutSine);
        eng::tweenScale(o, {2, 2}, 0.3f).loops(-1).tag("pulse");
        eng::Tween seq = eng::sequence();
        seq.append(eng::tweenLocalRotate(o, 90, 0.2f))
            .appendInterval(0.1f)
            .appendCallback([&ends] { ++ends; })
            .append(eng::tweenLocalRotate(o, 0, 0.2f))
            .loops(-1);
    }

    const float dt = 1.0f / 60;
    for (int i = 0; i < 240; ++i) world.tick(dt);  // warm-up: pools and lists reach their size
    const int endsBefore = ends;
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 600; ++i) {
        world.tick(dt);
        if (i % 120 == 0) {
            world.system<eng::TweenManager>().pauseByTag("pulse");
            world.system<eng::TweenManager>().playByTag("pulse");
        }
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);

    // And the frames really ran everything.
    EXPECT_GT(movers[0]->steps, 400);
    EXPECT_GT(blinkers[0]->ticks, 50);
    EXPECT_GT(blinkers[0]->calls, 30);
    EXPECT_GT(ends, endsBefore + 50 * 15);
    EXPECT_EQ(world.system<eng::Scheduler>().runningRoutines(), 40u);
    EXPECT_EQ(world.system<eng::TweenManager>().activeCount(), 50u * 5);
}

// A fade, a colour pulse and a pop-up's rise started in play, each with a completion that
// holds references, allocate nothing once the animation slots exist; and they still run.
TEST(FrameAllocations, AnimationsStartedInPlayAllocateNothing) {
    eng::World world;
    world.system<eng::TweenManager>();
    eng::GameObject* o = world.create("popup");
    eng::Color color = eng::Color::white();
    float y = 0;
    int done = 0;
    // Tags as panels and guides give them, longer each round than any before.
    static const char kLetters[] = "CallForRideAnimationButtonAppearAnim";
    int tagLength = 1;
    auto startAll = [&] {
        eng::Ref<eng::GameObject> ref(o);
        eng::tweenAlpha(
            o, [&color] { return color; }, [&color](eng::Color c) { color = c; }, 0, 0.1f)
            .tag(std::string_view(kLetters, static_cast<size_t>(tagLength)))
            .onComplete([ref, &done, &color] {
                if (ref) ++done;
                color.a = 1;
            });
        eng::tweenColor(
            o, [&color] { return color; }, [&color](eng::Color c) { color = c; },
            eng::Color{1, 0, 0, 1}, 0.05f);
        eng::tweenFloat(
            o, [&y] { return y; }, [&y](float v) { y = v; }, 2, 0.1f)
            .onComplete([ref, &done, &y] {
                if (ref) ++done;
                y = 0;
            });
    };
    const float dt = 1.0f / 60;
    for (int round = 0; round < 3; ++round) {  // warm-up: the slots reach their number
        startAll();
        for (int i = 0; i < 10; ++i) world.tick(dt);
    }
    done = 0;
    g_allocations = 0;
    g_counting = true;
    for (int round = 0; round < 20; ++round) {
        tagLength = 12 + round;
        startAll();
        for (int i = 0; i < 10; ++i) world.tick(dt);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(done, 40);
    EXPECT_EQ(world.system<eng::TweenManager>().activeCount(), 0u);
}

// Records the order its start ran in.
class Starter : public eng::Cloneable<Starter> {
  public:
    std::vector<int>* order = nullptr;
    int id = 0;
    void start() override { order->push_back(id); }
};

TEST(FrameAllocations, ComponentsSwitchedOnInPlayStartInExecutionOrderWithoutAllocating) {
    eng::World world;
    std::vector<int> order;
    order.reserve(16);
    // Made switched off, like a pooled car or a panel not yet opened, then switched on together.
    const int orders[] = {3, -1, 3, 0, -1, 2};
    std::vector<Starter*> starters;
    for (int i = 0; i < 6; ++i) {
        auto* s = world.create("pooled")->addComponent<Starter>();
        s->order = &order;
        s->id = i;
        s->executionOrder = orders[i];
        s->gameObject().setActive(false);
        starters.push_back(s);
    }
    const float dt = 1.0f / 60;
    for (int i = 0; i < 10; ++i) world.tick(dt);
    ASSERT_TRUE(order.empty());
    g_allocations = 0;
    g_counting = true;
    for (Starter* s : starters) s->gameObject().setActive(true);
    world.tick(dt);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(order, (std::vector<int>{1, 4, 3, 5, 0, 2}));  // by order, ties as switched on
}

}  // namespace

// The shared counter itself: an allocation made while counting is seen, one made outside is not.
TEST(CountingNew, CountsOnlyWhileCounting) {
    volatile size_t n = 16;
    g_allocations = 0;
    g_counting = true;
    std::vector<int> counted(n);
    g_counting = false;
    std::vector<int> uncounted(n);
    EXPECT_EQ(g_allocations.load(), 1);
    EXPECT_EQ(counted.size() + uncounted.size(), 2 * n);
}
