// Frame and physics-step clocks: fixed steps as time accumulates, the cap after a stall, time
// scale and real time.
#include "tests/engine/core/WorldFixture.h"

namespace {
using Clocks = test::WorldTest;

// Counts the fixed steps and frames a component receives while worlds are ticked with chosen frame
// lengths, then compares the counts with the world's clock. It also keeps the delta time seen
// inside a step, which can differ from the frame's own. The counter needs a first tick of no
// length where exact counts matter, so that its start-up is over before time passes.
class StepCounter : public eng::Cloneable<StepCounter> {
  public:
    int steps = 0, frames = 0;
    float stepDelta = 0;
    void fixedUpdate() override {
        ++steps;
        stepDelta = gameObject().world().clock().deltaTime;
    }
    void update() override { ++frames; }
};

TEST_F(Clocks, FixedStepsOfTwoHundredthsFollowAccumulatedTime) {
    struct Case {
        float frame;
        int frames;
        // Total time over the 0.02 s step: 600 frames of 1/60 s are 10 s, so 500 steps.
        int steps;
    };
    const Case cases[] = {
        {1.0f / 60, 60, 50},  // one second
        {1.0f / 60, 600, 500}, {1.0f / 30, 30, 50}, {0.05f, 20, 50},
        {0.02f, 100, 100},     {0.005f, 200, 50},   {1.0f / 144, 144, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        eng::World w;
        auto* counter = w.create("c")->addComponent<StepCounter>();
        w.tick(0);  // first-frame hooks
        for (int i = 0; i < c.frames; ++i) w.tick(c.frame);
        // Summed float frame times can land just short of or past a step boundary, so one step
        // either way is allowed.
        EXPECT_NEAR(counter->steps, c.steps, 1);
        EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
        EXPECT_NEAR(w.clock().fixedTime, counter->steps * 0.02, 1e-6);
        EXPECT_NEAR(w.clock().time, c.frame * static_cast<float>(c.frames), 1e-3);
    }
}

TEST_F(Clocks, LongStallIsCappedAndOutsideStepsDeltaIsTheFrame) {
    auto* counter = world.create("c")->addComponent<StepCounter>();
    frames(1, 0);
    frames(1, 5.0f);  // the game was stalled for five seconds
    const eng::Clock& c = world.clock();
    EXPECT_FLOAT_EQ(c.deltaTime, c.maximumDeltaTime);
    // The cast drops any part of a step left over after the capped time.
    EXPECT_EQ(counter->steps, static_cast<int>(c.maximumDeltaTime / c.fixedDeltaTime));
    EXPECT_NEAR(c.time, c.maximumDeltaTime, 1e-6);
    frames(1, -1.0f);  // a clock running backwards adds nothing
    EXPECT_NEAR(c.time, c.maximumDeltaTime, 1e-6);
    // The empty, the stalled and the backwards frame all count as frames, whatever time they
    // added.
    EXPECT_EQ(c.frameCount, 3u);
}

TEST_F(Clocks, TimeScaleZeroStopsGameTimeButRealTimeRuns) {
    auto* counter = world.create("c")->addComponent<StepCounter>();
    frames(30);
    int steps = counter->steps;
    double time = world.clock().time;
    world.clock().timeScale = 0;
    frames(60);
    EXPECT_EQ(counter->steps, steps);
    EXPECT_EQ(world.clock().time, time);
    EXPECT_EQ(world.clock().deltaTime, 0);
    EXPECT_EQ(counter->frames, 90);  // frames still run
    // Unscaled time covers all 90 frames: 90 / 60 = 1.5 s.
    EXPECT_NEAR(world.clock().unscaledTime, 1.5, 1e-4);
    EXPECT_NEAR(world.clock().realtimeSinceStartup(), 1.5, 1e-4);
    world.clock().timeScale = 2;
    frames(30);
    // Thirty frames are half a second, doubled by the scale to 1 s of game time and so 50 more
    // steps.
    EXPECT_NEAR(world.clock().time, time + 1.0, 1e-4);
    EXPECT_NEAR(counter->steps, steps + 50, 1);

    double wall = 100;
    // Once a source is set, real time is read from it instead of from the ticked frames.
    world.clock().realSource = [&] { return wall; };
    EXPECT_EQ(world.clock().realtimeSinceStartup(), 100);
}

}  // namespace
