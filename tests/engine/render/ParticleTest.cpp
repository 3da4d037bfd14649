// Particle effects: bursts and continuous emission, play / pause / stop, the fixed pool, replays
// under a seed, and effects that remove themselves.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {

// Steps a world in fixed frames of a sixtieth of a second and checks effects by particle counts,
// state flags and bounds. Most tests take a silent effect from make(false), set its fields and
// bursts, call play(), then move time on with run(). Lifetimes are chosen against the time run, so
// that a count shows either all that was emitted or just what is still alive.
constexpr float kFrame = 1.0f / 60;

class ParticleTest : public ::testing::Test {
  protected:
    ParticleSystem* make(bool playOnAwake = true) {
        GameObject* o = world.create("Effect");
        // Inactive while its fields are set, because waking makes the pool and may start play;
        // both must see the values given here.
        o->setActive(false);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->startLifetime = {1, 1};
        ps->duration = 1;
        o->setActive(true);
        return ps;
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient just under 6 still gives 6
        // ticks for 0.1 seconds.
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    World world;
};

TEST_F(ParticleTest, BurstsFireOnceEachAtTheirTime) {
    ParticleSystem* ps = make(false);
    ps->addBurst(0, 10);
    ps->addBurst(0.5f, 5);
    ps->play();
    run(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    run(0.5f);
    EXPECT_EQ(ps->particleCount(), 15);
    run(0.6f);  // past the cycle: the first burst has run out, nothing new
    // At 1.2 seconds the ten born at 0 have outlived their one second; the five born at 0.5 last
    // until 1.5.
    EXPECT_EQ(ps->particleCount(), 5);
    // Emission ends with the cycle while particles still live, so isEmitting() turns false before
    // isAlive() does.
    EXPECT_FALSE(ps->isEmitting());
    run(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRate) {
    ParticleSystem* ps = make(false);
    ps->rateOverTime = 30;
    // Longer than the whole test, so nothing dies and the count is the total emitted.
    ps->startLifetime = {5, 5};
    ps->play();
    run(0.5f);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    run(1.0f);  // the cycle lasts one second
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleTest, LoopingRepeatsTheCycle) {
    ParticleSystem* ps = make(false);
    ps->looping = true;
    ps->duration = 0.5f;
    ps->startLifetime = {10, 10};
    ps->addBurst(0, 4);
    ps->play();
    run(1.6f);
    // Four cycles started, four particles each, none old enough to die. Stopping 0.1 past the last
    // start keeps frame rounding from mattering.
    EXPECT_EQ(ps->particleCount(), 16);  // bursts at 0, 0.5, 1.0 and 1.5
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, PoolNeverGrowsBeyondItsCapacity) {
    // Built by hand because make() wakes the effect before returning, when the pool's size is
    // already settled.
    GameObject* o = world.create("Effect");
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->maxParticles = 30;  // the pool is made when the effect wakes
    ps->addBurst(0, 500);
    ps->startLifetime = {5, 5};
    o->setActive(true);
    run(0.05f);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->maxParticles = 1000;  // too late: playing never allocates
    ps->emit(100);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = make(false);
    ps->rateOverTime = 60;
    ps->startLifetime = {0.5f, 0.5f};
    ps->play();
    run(0.25f);
    int before = ps->particleCount();
    float cycle = ps->cycleTime();
    ps->pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // Longer than both the lifetime and the cycle: if either clock ran on, the count or the cycle
    // time would change.
    run(2);
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_FLOAT_EQ(ps->cycleTime(), cycle);
    ps->play();
    run(0.1f);
    EXPECT_TRUE(ps->isPlaying());
    // Resuming goes on from about 0.25; a restart would show only about 0.1 here and fail.
    EXPECT_GT(ps->cycleTime(), cycle);
}

TEST_F(ParticleTest, StopEndsEmissionAndOptionallyClears) {
    ParticleSystem* ps = make(false);
    ps->rateOverTime = 100;
    ps->looping = true;
    ps->play();
    run(0.3f);
    ps->stop();
    int left = ps->particleCount();
    EXPECT_GT(left, 0);
    // Now 1.1 seconds in: those born in the first 0.1 have died, and the later ones live on.
    run(0.8f);
    EXPECT_LT(ps->particleCount(), left);  // running out, none added
    EXPECT_GT(ps->particleCount(), 0);
    ps->play();
    run(0.1f);
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto positions = [&] {
        // Seeded before the effect exists, so both runs draw the same numbers from the start, each
        // in a fresh world.
        Random::seed(42);
        World w;
        GameObject* o = w.create("Effect");
        auto* ps = o->addComponent<ParticleSystem>();
        ps->addBurst(0, 20);
        ps->radius = 0.5f;
        ps->gravity = {0, -3};
        for (int i = 0; i < 20; ++i) w.tick(kFrame);
        Bounds b;
        ps->worldBounds(b);
        return std::pair{b.min, b.max};
    };
    auto a = positions(), b = positions();
    // Exact comparison is meant: equal draws and equal ticks must give equal floats.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST_F(ParticleTest, ParticlesLeaveWithinTheConeAndFall) {
    ParticleSystem* ps = make(false);
    ps->direction = 90;
    ps->spread = 20;  // within 10 degrees of straight up
    ps->startSpeed = {5, 5};
    ps->startLifetime = {3, 3};
    ps->addBurst(0, 50);
    ps->play();
    run(0.2f);
    Bounds b;
    ASSERT_TRUE(ps->worldBounds(b));
    float reach = 0.2f * 5;
    EXPECT_GT(b.max.y, reach * 0.9f);
    // At 10 degrees off vertical a particle drifts about 0.17 of its reach sideways; the rest is
    // slack.
    EXPECT_LT(std::max(-b.min.x, b.max.x), reach * 0.2f + 0.2f);
    // Set in mid-flight, it must act on living particles: from about 1 up, a second gives 1 + 5 -
    // 25, far below zero.
    ps->gravity = {0, -50};
    run(1.0f);
    ASSERT_TRUE(ps->worldBounds(b));
    EXPECT_LT(b.max.y, 0);
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesFollowTheEmitter) {
    for (bool world_ : {true, false}) {
        ParticleSystem* ps = make(false);
        ps->worldSpace = world_;
        // Without speed the particles stay where they were emitted, so the centre moves only if
        // they follow the emitter.
        ps->startSpeed = {0, 0};
        ps->startLifetime = {5, 5};
        ps->addBurst(0, 3);
        ps->play();
        run(0.1f);
        // The bounds are read with no tick after the move, so local particles must follow at once.
        ps->transform().setPosition(Vec2{10, 0});
        Bounds b;
        ASSERT_TRUE(ps->worldBounds(b));
        EXPECT_NEAR(b.center().x, world_ ? 0.0f : 10.0f, 1e-3f) << (world_ ? "world" : "local");
    }
}

TEST_F(ParticleTest, PlayOnAwakeEffectFromATemplateRemovesItselfWhenDone) {
    GameObject* tmpl = world.create("Money");
    auto* ps = tmpl->addComponent<ParticleSystem>();
    ps->addBurst(0, 12);
    ps->startLifetime = {0.3f, 0.3f};
    ps->duration = 0.2f;
    ps->destroyWhenDone = true;
    tmpl->makeTemplate();
    GameObject* made = world.instantiate(*tmpl, Vec3{2, 3, 0}, 0);
    run(kFrame);
    auto* effect = made->getComponent<ParticleSystem>();
    EXPECT_EQ(effect->particleCount(), 12);
    EXPECT_EQ(ps->particleCount(), 0);  // the template never plays
    run(0.6f);
    // Both the 0.2 cycle and the 0.3 lifetimes are over. The lookup must also pass over the
    // template, which was given this name.
    EXPECT_EQ(world.find("Money"), nullptr);
}

}  // namespace
}  // namespace eng
