// Delayed and repeating calls across frames, and their cancellation by owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"

namespace {

// Steps a real World frame by frame and checks in which frames scheduled callbacks run. The
// fixture raises its own counter before each tick, so a callback that runs during the tick reads
// the number of the frame in progress. Two owners, a and b, live in the same world, which lets a
// test cancel the calls of one and see that the other's go on.
class Host : public eng::Cloneable<Host> {};

class Calls : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Frame numbers (from 1) at which the calls logged into fired.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            world.tick(kFrame);
        }
    }
    int frame = 0;
    // Declared before a and b because their initialisers create objects in it, and members are
    // initialised in declaration order.
    eng::World world;
    Host* a = world.create("a")->addComponent<Host>();
    Host* b = world.create("b")->addComponent<Host>();
};

TEST_F(Calls, DelayedCallFiresOnceWhenItsDelayHasPassed) {
    std::vector<int> fired;
    eng::invoke(
        a, [&] { fired.push_back(frame); }, 0.5f);
    // The negative number tells this call apart in the shared log: -1 is the first frame, ahead of
    // 30 = 0.5 s * 60.
    eng::invoke(
        a, [&] { fired.push_back(-frame); }, 0);
    EXPECT_TRUE(eng::isInvoking(a));
    frames(60);
    EXPECT_EQ(fired, (std::vector<int>{-1, 30}));
    EXPECT_FALSE(eng::isInvoking(a));
}

TEST_F(Calls, RepeatingCallKeepsItsIntervalWithoutDrift) {
    std::vector<int> fired;
    eng::invokeRepeating(
        a, [&] { fired.push_back(frame); }, 0.25f, 0.5f);
    frames(200);
    ASSERT_GE(fired.size(), 6u);
    // 0.25 s is 15 frames at 60 per second, and the 0.5 s interval is 30.
    EXPECT_EQ(fired[0], 15);
    for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], 30) << i;
}

TEST_F(Calls, CancelByOwnerStopsOnlyThatOwnersCallsAndDestroyCancelsToo) {
    int fromA = 0, fromB = 0, late = 0;
    eng::invokeRepeating(
        a, [&] { ++fromA; }, 0, 0.1f);
    eng::invoke(
        a, [&] { ++late; }, 1.0f);
    eng::invokeRepeating(
        b, [&] { ++fromB; }, 0, 0.1f);
    frames(30);
    EXPECT_GT(fromA, 0);
    eng::cancelInvoke(a);
    EXPECT_FALSE(eng::isInvoking(a));
    EXPECT_TRUE(eng::isInvoking(b));
    const int a0 = fromA, b0 = fromB;
    frames(60);
    EXPECT_EQ(fromA, a0);
    EXPECT_EQ(late, 0);
    EXPECT_GT(fromB, b0);
    world.destroy(&b->gameObject());
    const int b1 = fromB;
    frames(30);
    EXPECT_EQ(fromB, b1);
}

TEST_F(Calls, CallsKeepRunningWhileTheirObjectIsInactive) {
    int n = 0;
    eng::invokeRepeating(
        a, [&] { ++n; }, 0, 0.1f);
    a->gameObject().setActive(false);
    frames(30);
    EXPECT_GT(n, 3);
}

TEST_F(Calls, CallbacksMaySchedulePlentyOfNewCallsAndCancelThemselves) {
    // Each call schedules many more; the vector of calls grows while one of them runs.
    int fired = 0, chained = 0;
    std::function<void()> spawn = [&] {
        ++fired;
        for (int i = 0; i < 200; ++i)
            eng::invoke(
                b, [&] { ++chained; }, 0);
    };
    eng::invokeRepeating(
        a,
        [&, spawn, big = std::vector<int>(64, 1)] {
            spawn();
            // The third run cancels its own repetition while still executing. The chained calls
            // belong to b, so they survive it: 3 runs * 200 = 600.
            if (fired == 3) eng::cancelInvoke(a);
            EXPECT_EQ(big.size(), 64u);  // the running call's captures are still intact
        },
        0, 0);
    frames(10);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(chained, 600);
}

}  // namespace
