/*
 * Flattens path nodes into a list of Bezier control points, in which neighbouring curves share the
 * node position between them.
 */
#include "game/level/PathControlPoints.h"

std::vector<eng::Vec3> PathControlPoints::build(const std::vector<PathNode>& nodes, bool loop) {
    std::vector<eng::Vec3> out;
    build(nodes, loop, out);
    return out;
}

void PathControlPoints::build(const std::vector<PathNode>& nodes, bool loop,
                              std::vector<eng::Vec3>& out) {
    out.clear();
    // An open path of n nodes makes 3n - 1 points and a loop 3n + 1, so two nodes give 5 or 7.
    out.reserve(nodes.size() * 3 + 2);
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (k > 0) out.push_back(nodes[k].handleIn);
        out.push_back(nodes[k].position);
        out.push_back(nodes[k].handleOut);
    }
    if (loop && !nodes.empty()) {
        out.push_back(nodes[0].handleIn);
        out.push_back(nodes[0].position);
    }
}
