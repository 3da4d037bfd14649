// Value animations across frames: timing, loops, sequences, tags and targets that go away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

// Runs tweens in a real World and compares object positions and scales with values worked out by
// hand at chosen times. The seconds() helper turns a time into whole ticks, and each test then
// reads the transform, the tween's handle or the manager's count of active tweens. Times within a
// test add up, so an expected value depends on all the seconds() calls since the tween was
// started.
class Tweens : public ::testing::Test {
  protected:
    // Frames of 1/100 s make the expected times exact.
    static constexpr float kFrame = 0.01f;
    void seconds(float s) {
        // Adding a half before truncating rounds to the nearest frame, so a quotient that lands
        // just under 25 still gives 25 ticks and not 24.
        int n = static_cast<int>(s / kFrame + 0.5f);
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
    float x() const { return obj->transform().position().x; }

    // The object and the manager below are initialised from the world, so it has to be declared
    // first.
    eng::World world;
    eng::GameObject* obj = world.create("obj");
    eng::TweenManager& manager = world.system<eng::TweenManager>();
};

TEST_F(Tweens, MoveReachesItsTargetOnTimeWithTheEasingAndCompletesOnce) {
    int done = 0;
    eng::tweenMove(obj, {10, 0}, 1).ease(eng::Ease::Linear).onComplete([&] { ++done; });
    seconds(0.25f);
    EXPECT_NEAR(x(), 2.5f, 1e-3);
    seconds(0.25f);
    EXPECT_NEAR(x(), 5, 1e-3);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(done, 1);
    seconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(manager.activeCount(), 0u);

    // Starts from the 10 reached above. After the 0.5 s delay and half of the run, InQuad is at
    // 0.25, so x = 10 - 0.25 * 10 = 7.5.
    eng::tweenMove(obj, {0, 0}, 1).ease(eng::Ease::InQuad).delay(0.5f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(x(), 10);  // still waiting
    seconds(0.5f);
    EXPECT_NEAR(x(), 7.5f, 1e-3);
}

TEST_F(Tweens, LoopsRestartYoyoAndForever) {
    struct Case {
        int loops;
        eng::LoopType type;
        float at;
        float expected;
        bool activeAfter3s;
    };
    // Every second yoyo pass runs backwards. At 1.75 s the second pass is 0.75 done, so x = 10 *
    // (1 - 0.75) = 2.5; at 11.25 s the twelfth pass is 0.25 done and x = 7.5.
    const Case cases[] = {
        {2, eng::LoopType::Restart, 1.5f, 5, false},
        {2, eng::LoopType::Yoyo, 1.5f, 5, false},
        {2, eng::LoopType::Yoyo, 1.75f, 2.5f, false},
        {3, eng::LoopType::Yoyo, 2.25f, 2.5f, false},
        {-1, eng::LoopType::Restart, 10.25f, 2.5f, true},
        {-1, eng::LoopType::Yoyo, 11.25f, 7.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " " << static_cast<int>(c.type) << " " << c.at);
        // The cases share one object and a move starts from where the object stands, so each case
        // has to begin at zero.
        obj->transform().setPosition(eng::Vec2{0, 0});
        eng::Tween t =
            eng::tweenMove(obj, {10, 0}, 1).ease(eng::Ease::Linear).loops(c.loops, c.type);
        seconds(c.at);
        EXPECT_NEAR(x(), c.expected, 1e-2);
        // Tops the run up to 3 s. The endless cases are already past that, and the lower bound of
        // zero makes their remaining time no ticks at all.
        seconds(std::max(0.0f, 3 - c.at));
        EXPECT_EQ(t.isActive(), c.activeAfter3s);
        if (c.loops > 0) {
            // An even number of yoyo passes ends back at the start; an odd number, or any number
            // of restarts, ends at the target.
            EXPECT_FLOAT_EQ(x(), c.type == eng::LoopType::Yoyo && c.loops % 2 == 0 ? 0 : 10);
        }
        // Ends the endless tweens, which would otherwise keep moving the object during the next
        // case.
        t.kill();
    }
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndEvenWhenLoopingForever) {
    int done = 0;
    eng::Tween t =
        eng::tweenMove(obj, {10, 0}, 1).loops(-1, eng::LoopType::Yoyo).onComplete([&] { ++done; });
    // Halfway through the second pass, which is heading back to 0; completing still has to land on
    // the target, 10.
    seconds(1.5f);
    t.kill(true);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.isActive());
    t.kill(true);  // stale handle: nothing happens
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, SequenceAppendJoinIntervalAndCallback) {
    eng::GameObject* other = world.create("other");
    std::vector<float> calls;
    eng::Tween seq = eng::sequence();
    // The timeline is: move 0 to 1 s, scale 0 to 0.5 s beside it, pause 1 to 1.5 s, callback at
    // 1.5 s, second move 1.5 to 2.5 s.
    seq.append(eng::tweenMove(obj, {10, 0}, 1).ease(eng::Ease::Linear))
        .join(eng::tweenScale(other, {3, 3}, 0.5f).ease(eng::Ease::Linear))
        .appendInterval(0.5f)
        .appendCallback([&] { calls.push_back(static_cast<float>(world.clock().time)); })
        .append(eng::tweenMove(obj, {10, 10}, 1).ease(eng::Ease::Linear));
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);
    seconds(0.25f);
    EXPECT_NEAR(x(), 2.5f, 1e-3);
    EXPECT_NEAR(other->transform().localScale().x, 2, 1e-3);  // joined: runs alongside
    seconds(1.0f);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 3);
    EXPECT_FLOAT_EQ(obj->transform().position().y, 0);  // inside the interval
    EXPECT_TRUE(calls.empty());
    seconds(0.5f);
    ASSERT_EQ(calls.size(), 1u);
    // The callback runs within a tick, so the clock may read up to one 0.01 s frame off; the extra
    // 0.001 covers rounding.
    EXPECT_NEAR(calls[0], 1.5f, 0.011f);
    EXPECT_NEAR(obj->transform().position().y, 2.5f,
                1e-2);  // the last move starts from where the first ended
    seconds(1);
    EXPECT_EQ(obj->transform().position(), (eng::Vec3{10, 10, 0}));
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Tweens, LoopingSequenceReplaysEachStepAndItsCallbacks) {
    // Up, then down, forever: the second move must not hold the object still during the first.
    int ends = 0;
    eng::Tween seq = eng::sequence();
    seq.append(eng::tweenMove(obj, {0, 1}, 0.5f).ease(eng::Ease::Linear))
        .append(eng::tweenMove(obj, {0, 0}, 0.5f).ease(eng::Ease::Linear))
        .appendCallback([&] { ++ends; })
        .loops(-1);
    auto y = [&] { return obj->transform().position().y; };
    seconds(0.25f);
    EXPECT_NEAR(y(), 0.5f, 1e-3);
    // At 0.75 s the downward move is half done, so the height is 0.5 again, as it was on the way
    // up.
    seconds(0.5f);
    EXPECT_NEAR(y(), 0.5f, 1e-3);
    seconds(0.5f);  // 1.25 s: a quarter into the second cycle
    EXPECT_NEAR(y(), 0.5f, 1e-3);
    EXPECT_EQ(ends, 1);
    seconds(0.25f);
    EXPECT_NEAR(y(), 1, 1e-3);
    // Now 3.5 s in: the one-second cycle has ended at 1, 2 and 3 s, which makes three callbacks.
    seconds(2);
    EXPECT_EQ(ends, 3);

    eng::Tween yoyo = eng::sequence();
    obj->transform().setPosition(eng::Vec2{0, 0});
    // The endless sequence animates the same object, so it has to be gone before the next tick or
    // both would write the position.
    seq.kill();
    yoyo.append(eng::tweenMove(obj, {4, 0}, 1).ease(eng::Ease::Linear))
        .loops(2, eng::LoopType::Yoyo);
    seconds(1.5f);
    EXPECT_NEAR(x(), 2, 1e-3);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(Tweens, TagsKillPauseAndResumeTogether) {
    eng::GameObject* other = world.create("other");
    int done = 0;
    eng::tweenMove(obj, {10, 0}, 1).ease(eng::Ease::Linear).tag("hud").onComplete([&] { ++done; });
    eng::tweenMove(other, {10, 0}, 1).ease(eng::Ease::Linear).tag("hud");
    // Shares its target with the first move but not its tag, so pausing "hud" must leave it
    // running.
    eng::Tween free = eng::tweenScale(obj, {2, 2}, 1).tag("other");
    seconds(0.25f);
    EXPECT_EQ(manager.pauseByTag("hud"), 2);
    seconds(0.5f);
    EXPECT_NEAR(x(), 2.5f, 1e-3);
    EXPECT_NEAR(other->transform().position().x, 2.5f, 1e-3);
    EXPECT_TRUE(free.isActive());
    EXPECT_EQ(manager.playByTag("hud"), 2);
    // The 0.5 s spent paused does not count: the move resumes at 0.25 s and reaches 0.5 s, which
    // is x = 5.
    seconds(0.25f);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_EQ(manager.killByTag("hud"), 2);
    seconds(1);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(manager.killByTag("hud"), 0);
    EXPECT_EQ(manager.activeCount(), 0u);  // "other" finished on its own meanwhile
}

// Tags are kept inside the animation up to a length and on the heap past it: either way a tag
// finds exactly its own animations, not those of a tag it begins or ends like.
TEST_F(Tweens, TagsShortAndLongFindOnlyTheirOwnAnimations) {
    const std::string longTag(70, 'x');
    const std::string tags[] = {
        "", "a", "CallForRideAnimation", std::string(40, 'x'), std::string(41, 'x'), longTag};
    for (const std::string& t : tags) eng::tweenMove(obj, {10, 0}, 1).tag(t);
    // The long tags are runs of the same letter, each the beginning of the next. Matching by
    // prefix would kill three for the 40-letter tag instead of one.
    for (const std::string& t : tags) EXPECT_EQ(manager.killByTag(t), 1) << t.size();
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Tweens, AnimationStopsQuietlyWhenItsTargetIsDestroyed) {
    int done = 0;
    eng::Tween t = eng::tweenMove(obj, {10, 0}, 1).onComplete([&] { ++done; });
    eng::Tween seq = eng::sequence();
    eng::GameObject* other = world.create("other");
    seq.append(eng::tweenMove(other, {5, 0}, 1)).appendCallback([&] { ++done; });
    seconds(0.2f);
    // Both targets go 0.2 s into moves of 1 s, so neither move can have completed by itself.
    world.destroy(obj);
    world.destroy(other);
    seconds(2);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(done, 1);  // the sequence's own callback still runs; the move's completion does not
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Tweens, UnscaledRunsWhileTimeStandsStillAndStaleHandlesStayHarmless) {
    world.clock().timeScale = 0;
    eng::Tween scaled = eng::tweenMove(obj, {10, 0}, 1);
    eng::GameObject* other = world.create("other");
    eng::tweenMove(other, {10, 0}, 1).unscaled();
    seconds(1.1f);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(other->transform().position().x, 10);
    scaled.kill();
    // The freed slot is reused; the old handle must not reach the new animation.
    eng::Tween fresh = eng::tweenMove(obj, {10, 0}, 1);
    // Equal indices prove that the slot was taken over, so the stale calls below do aim at the
    // slot of the new tween.
    EXPECT_EQ(fresh.index(), scaled.index());
    scaled.kill();
    scaled.pause();
    EXPECT_TRUE(fresh.isActive());
    EXPECT_TRUE(fresh.isPlaying());
}

}  // namespace
