// What the autopilot foresees of the traffic: where a car will be, and whether two boxes meet.
#include <gtest/gtest.h>

#include <vector>

#include "game/autopilot/HazardView.h"

namespace {

constexpr float kTol = 1e-4f;

HazardView::Mover carAt(eng::Vec2 c, eng::Vec2 velocity) {
    HazardView::Mover m;
    m.box = Box::Facing(c, {0.4f, 0.9f}, {0, 1});
    m.velocity = velocity;
    return m;
}

TEST(MoverAt, APlainCarDrivesStraightOnAtItsVelocity) {
    const HazardView::Mover m = carAt({1, 2}, {-4, 0});
    const Box b = HazardView::MoverAt(m, 0.5f);
    EXPECT_NEAR(b.c.x, -1, kTol);
    EXPECT_NEAR(b.c.y, 2, kTol);
}

TEST(MoverAt, ASteeredCarFollowsItsSamplesAndStandsAtTheLast) {
    // From (0, 0) to (0, 2), then right to (3, 2): at 2 units/s.
    const std::vector<eng::Vec3> path = {{0, 2, 0}, {3, 2, 0}};
    HazardView::Mover m = carAt({0, 0}, {0, 2});
    m.path = &path;
    m.node = 0;
    m.pathSpeed = 2;
    struct Case {
        float t;
        eng::Vec2 at, facing;
    };
    const Case cases[] = {
        {0.5f, {0, 1}, {0, 1}},  // up the first leg
        {1.5f, {1, 2}, {1, 0}},  // round the corner, now facing along the second
        {9.0f, {3, 2}, {1, 0}},  // at the end of the samples it stays
    };
    for (const Case& c : cases) {
        const Box b = HazardView::MoverAt(m, c.t);
        EXPECT_NEAR(b.c.x, c.at.x, kTol) << "t=" << c.t;
        EXPECT_NEAR(b.c.y, c.at.y, kTol) << "t=" << c.t;
        EXPECT_NEAR(b.up.x, c.facing.x, kTol) << "t=" << c.t;
        EXPECT_NEAR(b.up.y, c.facing.y, kTol) << "t=" << c.t;
    }
    // Half way along a later sample: the samples already passed are not driven again.
    m.box.c = {1, 2};
    m.node = 1;
    EXPECT_NEAR(HazardView::MoverAt(m, 0.5f).c.x, 2, kTol);
}

TEST(MoverAt, ShortLegsTakeWholePhysicsSteps) {
    // Samples 0.05 apart at 2 units/s: each leg needs two 0.02 s steps, not 0.025 s, since
    // what is left of a step at a sample is lost; the car makes 1.25 units/s.
    std::vector<eng::Vec3> path;
    for (int i = 1; i <= 40; ++i) path.push_back({0.05f * static_cast<float>(i), 0, 0});
    HazardView::Mover m = carAt({0, 0}, {2, 0});
    m.path = &path;
    m.pathSpeed = 2;
    EXPECT_NEAR(HazardView::MoverAt(m, 0.4f).c.x, 0.5f, 1e-3f);
}

TEST(Overlap, OrientedBoxesMeetOnlyWhenNoAxisSeparatesThem) {
    const Box upright = Box::Facing({0, 0}, {0.5f, 1}, {0, 1});
    const eng::Vec2 diagonal{0.70710678f, 0.70710678f};
    struct Case {
        Box other;
        bool meet;
        const char* what;
    };
    const Case cases[] = {
        {Box::Facing({0.9f, 0}, {0.5f, 1}, {0, 1}), true, "side by side, overlapping"},
        {Box::Facing({1.1f, 0}, {0.5f, 1}, {0, 1}), false, "side by side, apart"},
        {Box::Facing({0, 1.3f}, {0.5f, 1}, {1, 0}), true, "crosswise, across its front"},
        {Box::Facing({0, 1.6f}, {0.5f, 1}, {1, 0}), false, "crosswise, clear of its front"},
        // Corner to corner: the bounding circles meet, a turned box's own axis parts them.
        {Box::Facing({1.0f, 1.5f}, {0.5f, 0.5f}, diagonal), false, "turned, off the corner"},
        {Box::Facing({0.8f, 1.3f}, {0.5f, 0.5f}, diagonal), true, "turned, on the corner"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(upright, c.other), c.meet) << c.what;
        EXPECT_EQ(Overlap(c.other, upright), c.meet) << c.what << " (either way round)";
    }
}

}  // namespace
