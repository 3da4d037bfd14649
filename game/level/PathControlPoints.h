#pragma once
// The control-point list a path's nodes make: for each node in order, its incoming handle
// (from the second node on), its position and its outgoing handle; a looped path closes with
// node 0's incoming handle and position.
#include <vector>

#include "engine/core/Math.h"
#include "game/level/PathNode.h"

class PathControlPoints {
  public:
    static std::vector<eng::Vec3> build(const std::vector<PathNode>& nodes, bool loop);
    // Into a list the caller keeps.
    static void build(const std::vector<PathNode>& nodes, bool loop, std::vector<eng::Vec3>& out);
};
