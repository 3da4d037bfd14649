/*
 * Turns road nodes into sampled points and answers plain 2D questions about them, such as how far
 * a point is from a line or whether it lies in a polygon, so tests can compare headings and
 * coverage without a scene.
 */
#include "tests/game/level/RoadGeometry.h"

#include <limits>

#include "game/level/BezierPath.h"
#include "game/level/PathControlPoints.h"

namespace roadtest {

std::vector<eng::Vec3> sample(const std::vector<PathNode>& nodes, int segments) {
    BezierPath path;
    path.SEGMENTS_PER_CURVE = segments;
    path.SetControlPoints(PathControlPoints::build(nodes, false));
    return path.GetDrawingPoints1();
}

bool insideConvex(const std::vector<eng::Vec2>& poly, eng::Vec2 p, float slack) {
    float sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        eng::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float c = eng::Vec2::cross(b - a, p - a);
        if (sign == 0 && std::fabs(c) > 1e-9f) sign = c > 0 ? 1.0f : -1.0f;
    }
    for (size_t i = 0; i < poly.size(); ++i) {
        eng::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float len = (b - a).length();
        if (len == 0) continue;
        // Dividing by the edge length makes the cross product a distance, so a slack of -0.3
        // accepts only points at least 0.3 within the edge.
        if (sign * eng::Vec2::cross(b - a, p - a) / len < -slack) return false;
    }
    return true;
}

bool insideAny(const std::vector<std::vector<eng::Vec2>>& polys, eng::Vec2 p, eng::Vec2 offset,
               float slack) {
    // Moving the point back by the offset spares moving each polygon's corners.
    for (const auto& poly : polys)
        if (insideConvex(poly, p - offset, slack)) return true;
    return false;
}

float distanceToPolyline(const std::vector<eng::Vec3>& line, eng::Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 1; i < line.size(); ++i) {
        eng::Vec2 a = line[i - 1].xy(), b = line[i].xy();
        eng::Vec2 ab = b - a;
        // The clamp keeps the nearest point on the segment: from (0,0) to (4,0) with p at (6,3),
        // 24/16 becomes 1 and the distance is taken from (4,0).
        float t = ab.sqrLength() > 0 ? eng::clamp01(eng::Vec2::dot(p - a, ab) / ab.sqrLength()) : 0;
        best = std::min(best, eng::Vec2::distance(p, a + ab * t));
    }
    return best;
}

eng::Vec2 leavingDirection(const PathNode& n) {
    return (n.handleOut - n.position).xy().normalized();
}

eng::Vec2 arrivingDirection(const PathNode& n) {
    return (n.position - n.handleIn).xy().normalized();
}

}  // namespace roadtest
