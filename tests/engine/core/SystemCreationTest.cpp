// A system made from inside another system's hook (a scheduled call that enables the first
// collider creates the physics system, for one) must not disturb the walk over the systems.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

int g_earlyRuns = 0;

struct Early : eng::WorldSystem {
    static constexpr int kOrder = -10;  // goes in before everything already there
    explicit Early(eng::World&) {}
    void frameUpdate(float) override { ++g_earlyRuns; }
};

template <int N>
struct Counting : eng::WorldSystem {
    static constexpr int kOrder = N;
    explicit Counting(eng::World& w) : world(w) {}
    void frameUpdate(float) override {
        ++runs;
        if (N == 1 && makeEarly) {
            makeEarly = false;
            world.system<Early>();
        }
    }
    eng::World& world;
    int runs = 0;
    bool makeEarly = false;
};

TEST(Systems, ASystemMadeInsideAnotherOnesHookLeavesTheFrameIntact) {
    eng::World world;
    g_earlyRuns = 0;
    auto& first = world.system<Counting<1>>();
    auto& second = world.system<Counting<2>>();
    auto& third = world.system<Counting<3>>();
    first.makeEarly = true;
    world.tick(1.0f / 60);  // the list grows (and moves) while it is being walked
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(third.runs, 1);
    EXPECT_EQ(g_earlyRuns, 0);  // it joins from the next frame
    world.tick(1.0f / 60);
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(third.runs, 2);
    EXPECT_EQ(g_earlyRuns, 1);
}

}  // namespace
