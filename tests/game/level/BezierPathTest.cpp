/*
 * Checks the way from a list of nodes to sampled points: nodes and a loop flag are built into a
 * flat list of control points, the path takes that list and cuts it into cubic curves, and
 * sampling walks each curve in equal parameter steps. Neighbouring curves share their end point,
 * so n curves of S steps give n*S+1 points. The step count is a public field read at sampling
 * time, so it may be set before or after the control points.
 */
#include "game/level/BezierPath.h"

#include <gtest/gtest.h>

#include "game/level/PathControlPoints.h"

namespace {

std::vector<PathNode> twoNodes() {
    return {{{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, {{3, 3, 0}, {3, 2, 0}, {3, 4, 0}}};
}

void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// An open path has one curve fewer than nodes, a looped one as many: two nodes at 10 steps give 11
// samples open and 21 looped. With no curve there are no samples at all, not a single point.
TEST(BezierPath, SampleCountsAndEnds) {
    struct Case {
        const char* what;
        size_t nodes;
        bool loop;
        int segments;
        size_t samples;
    } cases[] = {
        {"two nodes", 2, false, 10, 11},
        {"two nodes looped", 2, true, 10, 21},
        {"one node", 1, false, 10, 0},
        {"one node looped", 1, true, 10, 11},
        {"no nodes", 0, false, 10, 0},
        {"no nodes looped", 0, true, 10, 0},
        {"three nodes, four steps", 3, false, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PathNode> nodes = twoNodes();
        nodes.push_back({{6, 0, 0}, {5, 1, 0}, {7, -1, 0}});
        // Cuts the three nodes down to the case's count, so the list has to start with the largest
        // number used.
        nodes.resize(c.nodes);
        BezierPath path;
        path.SEGMENTS_PER_CURVE = c.segments;
        path.SetControlPoints(PathControlPoints::build(nodes, c.loop));
        std::vector<eng::Vec3> pts = path.GetDrawingPoints1();
        ASSERT_EQ(pts.size(), c.samples);
        // Every S-th sample is a node; a looped path ends back at node 0.
        for (size_t k = 0; k * c.segments < pts.size(); ++k)
            expectNear(pts[k * c.segments], nodes[k % nodes.size()].position);
        if (c.loop && !pts.empty()) expectNear(pts.back(), nodes[0].position);
    }
}

TEST(BezierPath, ControlPointOrderAndCurveCount) {
    auto nodes = twoNodes();
    std::vector<eng::Vec3> open = PathControlPoints::build(nodes, false);
    ASSERT_EQ(open.size(), 5u);  // node, out, in, node, (unsampled) out
    expectNear(open[1], nodes[0].handleOut);
    expectNear(open[2], nodes[1].handleIn);
    std::vector<eng::Vec3> closed = PathControlPoints::build(nodes, true);
    ASSERT_EQ(closed.size(), 7u);
    expectNear(closed[5], nodes[0].handleIn);
    expectNear(closed[6], nodes[0].position);

    BezierPath path;
    path.SetControlPoints(closed);
    // After the first point each curve adds three: (7 - 1) / 3 = 2.
    EXPECT_EQ(path.curveCount, 2);
    path.SetControlPoints({});
    EXPECT_EQ(path.curveCount, 0);
}

TEST(BezierPath, CubicValues) {
    eng::Vec3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
    expectNear(BezierPath::CalculateBezierPoint(0, p0, p1, p2, p3), p0);
    expectNear(BezierPath::CalculateBezierPoint(1, p0, p1, p2, p3), p3);
    // (1/8)P0 + (3/8)P1 + (3/8)P2 + (1/8)P3
    expectNear(BezierPath::CalculateBezierPoint(0.5f, p0, p1, p2, p3), {0.5f, 0.75f, 0});
    // Handles on the chord at thirds make a straight run sampled evenly.
    BezierPath straight;
    straight.SetControlPoints({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    straight.SEGMENTS_PER_CURVE = 3;
    auto pts = straight.GetDrawingPoints1();
    ASSERT_EQ(pts.size(), 4u);
    for (int i = 0; i < 4; ++i) expectNear(pts[i], {0, static_cast<float>(i), 0});
}

TEST(BezierPath, ResamplingUsesTheSameControlPoints) {
    BezierPath path;
    path.SetControlPoints(PathControlPoints::build(twoNodes(), false));
    path.SEGMENTS_PER_CURVE = 10;
    auto first = path.GetDrawingPoints1();
    path.SEGMENTS_PER_CURVE = 5;
    std::vector<eng::Vec3> second;
    path.GetDrawingPoints1(second);
    ASSERT_EQ(first.size(), 11u);
    ASSERT_EQ(second.size(), 6u);
    // Sample i of 5 steps lies at i/5, the same parameter as sample 2i of 10.
    for (size_t i = 0; i < second.size(); ++i) expectNear(second[i], first[2 * i]);
    // A list the caller keeps is replaced, not appended to.
    path.GetDrawingPoints1(second);
    EXPECT_EQ(second.size(), 6u);
}

}  // namespace
