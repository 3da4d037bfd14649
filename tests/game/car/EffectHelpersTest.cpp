/*
 * Checks three small effect components, each alone in a bare world ticked at 0.02 s: one removes
 * its object after a time, the other two turn theirs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "game/car/DestroyAfterTime.h"
#include "game/car/Rotate.h"
#include "game/car/RotateUtil.h"

TEST(EffectHelpers, DestroyAfterTimeCountsFromSwitchOn) {
    eng::World world;
    eng::GameObject* fx = world.create("Fx");
    fx->setActive(false);
    // Added while the object is off. The 1.2 s spent waiting is more than twice the duration, so a
    // clock that ran meanwhile would have removed it.
    fx->addComponent<DestroyAfterTime>()->duration = 0.5f;
    eng::Ref<eng::GameObject> ref(fx);
    for (int i = 0; i < 60; ++i) world.tick(0.02f);  // waits while switched off
    ASSERT_TRUE(ref);
    fx->setActive(true);
    // 24 ticks are 0.48 s, just short of 0.5; two more make 0.52.
    for (int i = 0; i < 24; ++i) world.tick(0.02f);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 2; ++i) world.tick(0.02f);
    EXPECT_FALSE(ref);
}

TEST(EffectHelpers, RotateUtilSpinsClockwise) {
    eng::World world;
    eng::GameObject* o = world.create("Spinner");
    o->addComponent<RotateUtil>();
    for (int i = 0; i < 50; ++i) world.tick(0.02f);
    EXPECT_NEAR(o->transform().localRotation(), -100, 1e-3f);
    // A negative angle turns the other way: 1 s at 30 brings -100 back to -70.
    o->getComponent<RotateUtil>()->rotateAngle = -30;
    for (int i = 0; i < 50; ++i) world.tick(0.02f);
    EXPECT_NEAR(o->transform().localRotation(), -70, 1e-3f);
}

// The turn is shown by squeezing the width by the cosine: 2 * cos 90 = 0, 2 * cos 180 = -2. The
// starting width has to be remembered, as it could not be won back from 0.
TEST(EffectHelpers, RotateTurnsAboutTheVerticalAxis) {
    eng::World world;
    eng::GameObject* o = world.create("Coin");
    o->transform().setLocalRotation(30);
    o->transform().setLocalScale(2.0f);
    auto* r = o->addComponent<Rotate>();
    for (int i = 0; i < 45; ++i) world.tick(0.02f);  // 0.9 s: 90 degrees, edge on
    EXPECT_NEAR(r->angles.y, 90, 1e-3f);
    EXPECT_NEAR(o->transform().localScale().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(o->transform().localRotation(), 30);
    for (int i = 0; i < 45; ++i) world.tick(0.02f);  // 180: the back face
    EXPECT_NEAR(o->transform().localScale().x, -2, 1e-3f);
}
