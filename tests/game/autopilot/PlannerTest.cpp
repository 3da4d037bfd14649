// The autopilot's planner driving a straight road made by hand, and the road itself: it brakes
// for what it sees ahead (a red light, a train on the crossing, a wreck on the road) and goes
// when the way is clear.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/autopilot/DrivePlanner.h"
#include "game/autopilot/HazardView.h"
#include "game/autopilot/RoadTrack.h"

namespace {

constexpr double kNow = 10;

// A road straight up from the origin, in pieces of 8 units with a point every 2.
RoadTrack straightRoad(int pieces = 25) {
    std::vector<std::vector<eng::Vec2>> out;
    for (int p = 0; p < pieces; ++p) {
        std::vector<eng::Vec2> piece;
        for (int k = 0; k <= 4; ++k) piece.push_back({0, 8.0f * p + 2.0f * k});
        out.push_back(piece);
    }
    return RoadTrack::FromPoints(out);
}

// A stop line across the road at height y.
Box lightLine(float y) {
    return {{0, y}, {1.5f, 0.1f}, {0, 1}};
}

// A train along x through height y, its front at `front`, running right at `speed`.
HazardView::Mover train(float y, float front, float speed) {
    HazardView::Mover m;
    const float half = 15;
    m.box = {{front - half, y}, {1.2f, half}, {1, 0}};
    m.velocity = {speed, 0};
    return m;
}

// A car standing still at (x, y), facing up.
HazardView::Mover wreck(float x, float y) {
    HazardView::Mover m;
    m.box = {{x, y}, {0.4f, 0.9f}, {0, 1}};
    return m;
}

// The planner drives: every step it is asked afresh what it sees now, and the car moves by its
// own speed law. What it ran into, when it crossed a height, and how far it got.
struct Drive {
    bool touched = false;
    double crossedAt = -1;  // when the car's front first passed `watch`
    float distance = 0;
};

Drive drive(const std::function<HazardView::Seen(double)>& seenAt, float speed, float watch,
            double seconds = 6) {
    const RoadTrack road = straightRoad();
    RoadTrack::Cursor at = road.Start();
    DrivePlanner planner;
    DrivePlanner::CarModel car;
    car.speed = speed;
    HazardView view;
    Drive out;
    for (double t = 0; t < seconds; t += DrivePlanner::kStep) {
        const double now = kNow + t;
        const HazardView::Seen seen = seenAt(t);
        view.Assume(seen);
        const bool hold = planner.Decide(road, view, at, car, now);
        car.speed = car.law.next(car.speed, hold, DrivePlanner::kStep);
        road.Step(at, car.speed, DrivePlanner::kStep);
        const Box me{at.position, car.half, at.heading};
        for (const HazardView::Mover& m : seen.movers) out.touched |= Overlap(me, m.box);
        // Onto a line while it is red.
        const bool red = view.RedAt(now, 0);
        for (const Box& line : seen.lights) out.touched |= red && Overlap(me, line);
        if (out.crossedAt < 0 && at.position.y + car.half.y > watch) out.crossedAt = t;
    }
    out.distance = road.Distance(at);
    return out;
}

HazardView::Seen nothing(double) {
    return {};
}

TEST(DrivePlanner, GoesFullOnWhenNothingIsInSight) {
    const Drive d = drive(nothing, 0, 1e9f, 3);
    EXPECT_FALSE(d.touched);
    // As far as the car gets held throughout.
    const RoadTrack road = straightRoad();
    RoadTrack::Cursor at = road.Start();
    const CarSpeedLaw law;
    float v = 0;
    for (double t = 0; t < 3; t += DrivePlanner::kStep) {
        v = law.next(v, true, DrivePlanner::kStep);
        road.Step(at, v, DrivePlanner::kStep);
    }
    EXPECT_FLOAT_EQ(d.distance, road.Distance(at));
}

TEST(DrivePlanner, WaitsForARedLightThenGoesOnGreen) {
    auto seen = [](double) {
        HazardView::Seen s;
        s.lights = {lightLine(8)};
        s.redSince = kNow;  // red for two seconds
        return s;
    };
    const Drive d = drive(seen, 10, 8);
    EXPECT_FALSE(d.touched) << "onto the line while red";
    EXPECT_GE(d.crossedAt, 2) << "crossed while red";
    EXPECT_GT(d.crossedAt, 0) << "never went on";
    // A light just turned green is no reason to slow down.
    auto green = [](double) {
        HazardView::Seen s;
        s.lights = {lightLine(8)};
        s.greenSince = kNow;  // green for six seconds
        return s;
    };
    const Drive g = drive(green, 10, 8);
    EXPECT_FALSE(g.touched);
    EXPECT_LT(g.crossedAt, 1);
}

TEST(DrivePlanner, LetsATrainCrossThenGoesOver) {
    // On the road from about 0.3 s to 3.5 s.
    auto seen = [](double t) {
        HazardView::Seen s;
        s.movers = {train(12, -4 + 10 * static_cast<float>(t), 10)};
        return s;
    };
    const Drive d = drive(seen, 10, 12);
    EXPECT_FALSE(d.touched) << "met the train";
    EXPECT_GT(d.crossedAt, 3) << "crossed before the train was over";
    EXPECT_GT(d.crossedAt, 0) << "never went over";
    // A train already past the road going away is no reason to slow down.
    auto gone = [](double t) {
        HazardView::Seen s;
        s.movers = {train(12, 40 + 10 * static_cast<float>(t), 10)};
        return s;
    };
    const Drive g = drive(gone, 10, 12);
    EXPECT_FALSE(g.touched);
    EXPECT_LT(g.crossedAt, 1.5);
}

TEST(DrivePlanner, SlowsForAWreckAheadAndGoesOnOnceItIsCleared) {
    // A car stands on the road 24 units on until it is taken away after 2.5 s.
    auto seen = [](double t) {
        HazardView::Seen s;
        if (t < 2.5) s.movers = {wreck(0, 24)};
        return s;
    };
    const Drive d = drive(seen, 10, 24);
    EXPECT_FALSE(d.touched) << "ran into the wreck";
    EXPECT_GT(d.crossedAt, 2.5);
    EXPECT_GT(d.distance, 40) << "it went on once the road was clear";
    // One beside the road changes nothing.
    auto beside = [](double) {
        HazardView::Seen s;
        s.movers = {wreck(6, 24)};
        return s;
    };
    const Drive b = drive(beside, 10, 24);
    EXPECT_FALSE(b.touched);
    EXPECT_LT(b.crossedAt, 2);
}

TEST(RoadTrack, PointsOfPiecesMakeOneRoadMeasuredAlongItsLine) {
    // Up 4, then right 6: one corner at (0, 4).
    const RoadTrack road =
        RoadTrack::FromPoints({{{0, 0}, {0, 2}, {0, 4}}, {{0, 4}, {3, 4}, {6, 4}}});
    ASSERT_FALSE(road.Empty());
    EXPECT_FLOAT_EQ(road.Distance(road.Start()), 0);
    const eng::Vec2 corner = road.PointAt(4);
    EXPECT_NEAR(corner.x, 0, 1e-5f);
    EXPECT_NEAR(corner.y, 4, 1e-5f);
    EXPECT_NEAR(road.PointAt(7).x, 3, 1e-5f);
    // A point beside the second leg projects onto it; one beyond reach or behind `from` not.
    EXPECT_NEAR(road.Project({4, 4.5f}, 0, 1), 8, 1e-4f);
    EXPECT_LT(road.Project({4, 9}, 0, 1), 0);
    EXPECT_LT(road.Project({0, 1}, 3, 1), 0);

    // Driven at 5 units/s it keeps to the line, turns the corner and stops at the end.
    RoadTrack::Cursor c = road.Start();
    float last = 0;
    for (int n = 0; n < 200 && !road.AtEnd(c); ++n) {
        road.Step(c, 5, 0.02f);
        const float s = road.Distance(c);
        EXPECT_GE(s, last - 1e-5f);
        last = s;
        EXPECT_TRUE(std::fabs(c.position.x) < 1e-4f || std::fabs(c.position.y - 4) < 1e-4f)
            << c.position.x << " " << c.position.y;
    }
    EXPECT_TRUE(road.AtEnd(c));
    EXPECT_NEAR(road.Distance(c), 10, 1e-4f);
    EXPECT_NEAR(road.Heading(c).x, 1, 1e-5f);
}

}  // namespace
