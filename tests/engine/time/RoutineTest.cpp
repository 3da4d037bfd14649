// Timed sequences across frames: waits, nesting and the ways a routine ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"

namespace {

// Has no behaviour of its own; it gives the routines a component to belong to.
class Host : public eng::Cloneable<Host> {};

// Counts coroutine frames torn down, through a local that lives inside the routine.
struct Alive {
    int* gone;
    ~Alive() { ++*gone; }
};

class Routines : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Runs frames until the predicate holds (or the limit); returns the frames run.
    int framesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            world.tick(kFrame);
            // Checked after each tick, so the smallest answer is 1, even if the condition held
            // before the call; -1 means the limit ran out.
            if (done()) return i;
        }
        return -1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
    // The log and the counter stand before the world and so outlive it: routines still waiting
    // when the world goes hold references to them.
    std::vector<std::string> log;
    int gone = 0;
    eng::World world;
    // Needs the world already built, so it has to stay below it.
    Host* host = world.create("host")->addComponent<Host>();
};

// The routine's frame keeps the reference, not a copy of the log, so the log must live as long as
// the routine does. The seconds are copied into the frame.
eng::Routine waitSeconds(std::vector<std::string>& log, float s) {
    log.push_back("before");
    co_await eng::WaitSeconds{s};
    log.push_back("after");
}

TEST_F(Routines, WaitSecondsRunsToTheFirstWaitAtOnceAndResumesOnceTheTimeHasPassed) {
    world.tick(kFrame);
    eng::startRoutine(host, waitSeconds(log, 0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    const double started = world.clock().time;
    int n = framesUntil([&] { return log.size() == 2; });
    // 0.5 s at 1/60 s a frame is 30 frames.
    EXPECT_EQ(n, 30);
    // The small margin takes up the rounding of thirty added frame times.
    EXPECT_GE(world.clock().time + 1e-6, started + 0.5);
}

eng::Routine countFrames(std::vector<uint64_t>& seen, const eng::World& w, int wait) {
    for (int i = 0; i < 3; ++i) {
        seen.push_back(w.clock().frameCount);
        co_await eng::WaitFrames{wait};
    }
}

TEST_F(Routines, WaitFramesResumesExactlyThatManyFramesLater) {
    for (int wait : {1, 2, 5}) {
        std::vector<uint64_t> seen;
        eng::startRoutine(host, countFrames(seen, world, wait));
        // With the longest wait the routine ends 15 frames after its start (three waits of 5), so
        // 20 frames see it finished before the vector it refers to goes out of scope.
        frames(20);
        ASSERT_EQ(seen.size(), 3u) << wait;
        EXPECT_EQ(seen[1] - seen[0], static_cast<uint64_t>(wait));
        EXPECT_EQ(seen[2] - seen[1], static_cast<uint64_t>(wait));
    }
}

// Both conditions capture the flag by reference, so they see the test change it between frames.
eng::Routine untilFlag(bool& flag, std::vector<std::string>& log) {
    co_await eng::WaitUntil{[&flag] { return flag; }};
    log.push_back("flag");
    co_await eng::WaitWhile{[&flag] { return flag; }};
    log.push_back("cleared");
}

TEST_F(Routines, WaitUntilAndWaitWhileFollowTheCondition) {
    bool flag = false;
    eng::startRoutine(host, untilFlag(flag, log));
    frames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    // One frame is enough to notice the change. The routine then goes on to its second wait, which
    // holds while the flag stays set.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
    frames(3);
    EXPECT_EQ(log.size(), 1u);
    flag = false;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "cleared"}));
    EXPECT_EQ(world.system<eng::Scheduler>().runningRoutines(), 0u);
}

eng::Routine leaf(std::vector<std::string>& log) {
    log.push_back("leaf start");
    co_await eng::WaitFrames{2};
    log.push_back("leaf end");
}
eng::Routine middle(std::vector<std::string>& log) {
    log.push_back("middle start");
    co_await leaf(log);
    co_await eng::Routine{};  // an empty routine is over at once
    log.push_back("middle end");
    co_await eng::WaitSeconds{0.1f};
    log.push_back("middle late");
}
eng::Routine outer(std::vector<std::string>& log) {
    co_await middle(log);
    log.push_back("outer end");
}

TEST_F(Routines, NestedRoutinesRunToTheirEndBeforeTheirCallerGoesOn) {
    // Starting runs all three levels down to the leaf's wait before it returns, with no frame in
    // between.
    eng::startRoutine(host, outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"middle start", "leaf start"}));
    // The leaf's wait ends on the second frame, and its caller goes on in that same frame, past
    // the empty routine, up to its own timed wait.
    frames(2);
    EXPECT_EQ(log.back(), "middle end");
    framesUntil([&] { return log.back() == "outer end"; });
    EXPECT_EQ(log, (std::vector<std::string>{"middle start", "leaf start", "leaf end", "middle end",
                                             "middle late", "outer end"}));
}

// Counts before it waits, so the start itself makes the first tick and each frame adds one.
eng::Routine forever(int& ticks, int& gone) {
    Alive guard{&gone};
    for (;;) {
        ++ticks;
        co_await eng::nextFrame();
    }
}
eng::Routine foreverNested(int& ticks, int& gone) {
    Alive guard{&gone};
    co_await forever(ticks, gone);
}

// Each way of ending runs against a routine waiting inside another, so both levels have to stop
// and be torn down, not just the inner one that is waiting.
TEST_F(Routines, RoutineEndsWithItsObjectDestroyedOrDeactivated) {
    enum class End { Destroy, Deactivate, FlickerInOneFrame, Stop, StopAll };
    for (End end :
         {End::Destroy, End::Deactivate, End::FlickerInOneFrame, End::Stop, End::StopAll}) {
        SCOPED_TRACE(static_cast<int>(end));
        eng::GameObject* o = world.create("o");
        auto* h = o->addComponent<Host>();
        int ticks = 0;
        gone = 0;
        eng::RoutineId id = eng::startRoutine(h, foreverNested(ticks, gone));
        frames(3);
        // One tick at the start and one for each of the three frames.
        EXPECT_EQ(ticks, 4);
        switch (end) {
            case End::Destroy:
                world.destroy(o);
                break;
            case End::Deactivate:
                o->setActive(false);
                break;
            // Off and on again with no frame between: the routine must end at the moment of
            // deactivation, as a check made once a frame would find the object active and miss it.
            case End::FlickerInOneFrame:
                o->setActive(false);
                o->setActive(true);
                break;
            case End::Stop:
                eng::stopRoutine(id);
                break;
            case End::StopAll:
                eng::stopAllRoutines(h);
                break;
        }
        frames(3);
        EXPECT_EQ(ticks, 4);
        // One guard in each of the two nested routines, counted from the reset above.
        EXPECT_EQ(gone, 2);  // both frames torn down
        // A destroyed object must not be touched again, so this part is for the ends that leave it
        // alive.
        if (end != End::Destroy) {
            o->setActive(true);
            frames(2);
            EXPECT_EQ(ticks, 4);  // not resumed by coming back
            world.destroy(o);
        }
    }
    EXPECT_EQ(world.system<eng::Scheduler>().runningRoutines(), 0u);
}

TEST_F(Routines, RoutineOnAnInactiveObjectNeverRuns) {
    eng::GameObject* o = world.create("o");
    auto* h = o->addComponent<Host>();
    o->setActive(false);
    int ticks = 0;
    // The id returned tests false when nothing was started. Zero ticks below show that not even
    // the part before the first wait ran.
    EXPECT_FALSE(eng::startRoutine(h, forever(ticks, gone)));
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(world.system<eng::Scheduler>().runningRoutines(), 0u);
}

eng::Routine realWait(std::vector<std::string>& log) {
    co_await eng::WaitRealSeconds{0.5f};
    log.push_back("real");
    co_await eng::WaitSeconds{0.5f};
    log.push_back("game");
}

TEST_F(Routines, GameTimeWaitsStopWithTheTimeScaleRealTimeWaitsDoNot) {
    // Game time stands still from here, while ticks still carry real time forward.
    world.clock().timeScale = 0;
    eng::startRoutine(host, realWait(log));
    // The real wait is over after 30 frames, although game time has not moved.
    EXPECT_EQ(framesUntil([&] { return !log.empty(); }), 30);
    // Two seconds of real time, four times the wait, and the game-time wait has not ended.
    frames(120);
    EXPECT_EQ(log.size(), 1u);
    world.clock().timeScale = 1;
    // The full 30 frames are still to come once the scale is back, so none of the stopped frames
    // counted towards the wait.
    EXPECT_EQ(framesUntil([&] { return log.size() == 2; }), 30);
}

}  // namespace
