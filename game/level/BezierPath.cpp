/*
 * Samples a chain of cubic curves in which neighbours share a node. SetControlPoints stores the
 * list, and GetDrawingPoints1 walks it three points at a time, passing each group of four to
 * CalculateBezierPoint.
 */
#include "game/level/BezierPath.h"

void BezierPath::SetControlPoints(const std::vector<eng::Vec3>& list) {
    controlPoints = list;
    // Seven points give (7 - 1) / 3 = 2 curves; an empty list gives 0.
    curveCount = (static_cast<int32_t>(controlPoints.size()) - 1) / 3;
}

std::vector<eng::Vec3> BezierPath::GetDrawingPoints1() const {
    std::vector<eng::Vec3> out;
    GetDrawingPoints1(out);
    return out;
}

void BezierPath::GetDrawingPoints1(std::vector<eng::Vec3>& out) const {
    out.clear();
    // Signed count: with fewer than three points "count - 3" must stay negative.
    const int count = static_cast<int>(controlPoints.size());
    const int steps = SEGMENTS_PER_CURVE;
    if (count >= 4 && steps > 0) out.reserve(out.size() + 1 + steps * ((count - 1) / 3));
    for (int i = 0; i < count - 3; i += 3) {
        const eng::Vec3 p0 = controlPoints[i], p1 = controlPoints[i + 1], p2 = controlPoints[i + 2],
                        p3 = controlPoints[i + 3];
        if (i == 0) out.push_back(CalculateBezierPoint(0.0f, p0, p1, p2, p3));
        // Starts at 1 because t = 0 repeats the previous curve's end: two curves of 10 steps give
        // 21 samples, not 22.
        for (int j = 1; j <= steps; ++j)
            out.push_back(CalculateBezierPoint(static_cast<float>(j) / static_cast<float>(steps),
                                               p0, p1, p2, p3));
    }
}

eng::Vec3 BezierPath::CalculateBezierPoint(float t, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2,
                                           eng::Vec3 p3) {
    const float u = 1.0f - t;
    const float uu = u * u, tt = t * t;
    return p0 * (uu * u) + p1 * (3.0f * uu * t) + p2 * (3.0f * u * tt) + p3 * (tt * t);
}
