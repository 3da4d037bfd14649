#pragma once
// Small geometry helpers the road tests share.
#include <vector>

#include "engine/core/Math.h"
#include "game/level/PathNode.h"

namespace roadtest {

// Samples of a path at `segments` per curve, open.
std::vector<eng::Vec3> sample(const std::vector<PathNode>& nodes, int segments);
// Inside a convex polygon (either winding), allowing `slack` outside its edges.
bool insideConvex(const std::vector<eng::Vec2>& poly, eng::Vec2 p, float slack = 1e-4f);
bool insideAny(const std::vector<std::vector<eng::Vec2>>& polys, eng::Vec2 p, eng::Vec2 offset,
               float slack = 1e-4f);
float distanceToPolyline(const std::vector<eng::Vec3>& line, eng::Vec2 p);
// Unit vector of the heading a node's handles give, leaving (out) or arriving (in).
eng::Vec2 leavingDirection(const PathNode& n);
eng::Vec2 arrivingDirection(const PathNode& n);

}  // namespace roadtest
