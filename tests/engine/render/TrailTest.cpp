// Trails: points laid as the owner moves, expiring by age, and left behind where they lie when
// released (skid marks).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"

namespace eng {
namespace {

class TrailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        car = world.create("Car");
        GameObject* mark = world.create("SkidMark", car);
        mark->transform().setLocalPosition(Vec2{-0.3f, -0.9f});
        trail = mark->addComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->minVertexDistance = 0.1f;
    }
    // Moves the car up by dy each frame.
    void drive(int frames, float dy) {
        for (int i = 0; i < frames; ++i) {
            car->transform().translate({0, dy});
            world.tick(kFrame);
        }
    }
    static constexpr float kFrame = 1.0f / 60;
    World world;
    GameObject* car = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, LaysAPointEachTimeTheOwnerHasMovedFarEnough) {
    drive(1, 0);
    EXPECT_EQ(trail->pointCount(), 1);
    drive(10, 0.04f);  // 0.4 in steps smaller than the spacing: every third step lays one
    EXPECT_EQ(trail->pointCount(), 1 + 3);
    drive(10, 0);  // standing still adds nothing
    EXPECT_EQ(trail->pointCount(), 4);
    EXPECT_NEAR(trail->point(0).x, -0.3f, 1e-5f);
    EXPECT_NEAR(trail->point(0).y, -0.9f, 1e-5f);
    Bounds b;
    EXPECT_TRUE(trail->worldBounds(b));
}

TEST_F(TrailTest, PointsExpireByAge) {
    drive(30, 0.2f);  // half a second of driving
    int laid = trail->pointCount();
    EXPECT_EQ(laid, 30);
    drive(45, 0);  // the first points are now older than a second
    EXPECT_LT(trail->pointCount(), laid);
    EXPECT_GT(trail->pointCount(), 0);
    drive(40, 0);
    EXPECT_LE(trail->pointCount(), 1);  // only where the car stands
    Bounds b;
    EXPECT_FALSE(trail->worldBounds(b));
}

TEST_F(TrailTest, ReleaseLeavesTheTrailWhereItLiesAndLetsItFade) {
    trail->time = 3;
    drive(20, 0.2f);
    Vec3 where = trail->transform().position();
    int laid = trail->pointCount();
    trail->release();
    EXPECT_TRUE(trail->released());
    EXPECT_EQ(trail->gameObject().parent(), nullptr);
    EXPECT_EQ(car->childCount(), 0u);
    EXPECT_NEAR(trail->transform().position().y, where.y, 1e-5f);
    // The point where it was let go closes the mark.
    EXPECT_EQ(trail->pointCount(), laid + 1);
    EXPECT_NEAR(trail->point(trail->pointCount() - 1).y, where.y, 1e-5f);

    drive(60, 0.2f);  // the car drives on; the mark stays
    EXPECT_LE(trail->pointCount(), laid + 1);
    EXPECT_NEAR(trail->transform().position().y, where.y, 1e-5f);
    drive(3 * 60, 0.2f);
    EXPECT_EQ(trail->pointCount(), 0);
    // Not removed unless asked.
    EXPECT_FALSE(trail->gameObject().destroyRequested());
}

TEST_F(TrailTest, RestartMakesATrailNewWhereItsObjectIsReleasedOrNot) {
    for (bool released : {true, false}) {
        SCOPED_TRACE(released);
        drive(20, 0.2f);
        if (released) trail->release();
        drive(5, 0.2f);
        // Back on the car, as a pool hands it out.
        trail->gameObject().setParent(car, false);
        trail->transform().setLocalPosition(Vec2{0.3f, -0.9f});
        trail->restart();
        EXPECT_FALSE(trail->released());
        EXPECT_EQ(trail->pointCount(), 0);
        drive(1, 0);
        ASSERT_EQ(trail->pointCount(), 1);
        EXPECT_NEAR(trail->point(0).x, 0.3f, 1e-5f);
        EXPECT_NEAR(trail->point(0).y, car->transform().position().y - 0.9f, 1e-5f);
        drive(10, 0.2f);  // and grows with the car again
        EXPECT_EQ(trail->pointCount(), 11);
    }
}

TEST_F(TrailTest, ReleasedTrailCanDestroyItselfOnceFaded) {
    trail->autodestruct = true;
    drive(10, 0.2f);
    trail->release();
    drive(70, 0);
    EXPECT_TRUE(world.find("SkidMark") == nullptr);
}

TEST_F(TrailTest, FullRingDropsTheOldestPoints) {
    trail->time = 100;
    GameObject* o = world.create("Long");
    o->setActive(false);
    auto* small = o->addComponent<TrailRenderer>();
    small->maxPoints = 8;  // the ring is made when the trail is switched on
    small->time = 100;
    o->setActive(true);
    TrailRenderer copy(*small);  // copies keep the settings, not the points
    EXPECT_EQ(copy.maxPoints, 8);
    for (int i = 0; i < 20; ++i) {
        o->transform().setPosition(Vec2{0, static_cast<float>(i)});
        world.tick(kFrame);
    }
    ASSERT_EQ(small->pointCount(), 8);
    EXPECT_NEAR(small->point(0).y, 12, 1e-5f);
    EXPECT_NEAR(small->point(7).y, 19, 1e-5f);
}

TEST_F(TrailTest, AMarkMadeFromATemplateStartsAfresh) {
    drive(10, 0.2f);
    GameObject* tmpl = world.create("SkidTemplate");
    auto* t = tmpl->addComponent<TrailRenderer>();
    t->startWidth = 0.2f;
    tmpl->makeTemplate();
    GameObject* made = world.instantiate(*tmpl, car);
    auto* mark = made->getComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(mark->startWidth, 0.2f);
    EXPECT_EQ(mark->pointCount(), 0);
    drive(3, 0.2f);
    EXPECT_EQ(mark->pointCount(), 3);
}

}  // namespace
}  // namespace eng
