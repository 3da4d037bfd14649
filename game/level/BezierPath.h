#pragma once
// Cubic Bezier chain that road pieces and traffic routes are sampled from. Control points run
// node, out-handle, in-handle, node, ...; each curve is sampled at a fixed number of steps, so
// sample k * SEGMENTS_PER_CURVE is node k.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

enum class BezierInterpolationMode : int32_t { Mode0 = 0, Mode1 = 1, Mode2 = 2 };

class BezierPath {
  public:
    int32_t SEGMENTS_PER_CURVE = 10;
    std::vector<eng::Vec3> controlPoints;
    int32_t curveCount = 0;

    void SetControlPoints(const std::vector<eng::Vec3>& list);

    // 1 + SEGMENTS_PER_CURVE samples per curve: B(0) of the first curve, then B(j / S) for
    // j = 1..S of every curve. Fewer than four control points give no samples.
    std::vector<eng::Vec3> GetDrawingPoints1() const;
    // The same into a list the caller keeps, so a re-sample need not allocate.
    void GetDrawingPoints1(std::vector<eng::Vec3>& out) const;

    static eng::Vec3 CalculateBezierPoint(float t, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2,
                                          eng::Vec3 p3);
};
