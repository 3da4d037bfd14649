/*
 * Turns a chain of node objects into a Bezier curve and samples it. The sampling calls build the
 * curve if there is none; after that, moved nodes or a changed loop count only once
 * InitializeBerzierPath runs again.
 */
#include "game/level/FollowPath.h"

#include "game/level/NodeBehaviour.h"
#include "game/level/NodePath.h"
#include "game/level/PathControlPoints.h"

FollowPath::FollowPath(const FollowPath& o)
    : Cloneable(o),
      points(o.points),
      segmentsForCurve(o.segmentsForCurve),
      path(o.path ? std::make_unique<BezierPath>(*o.path) : nullptr),
      nodesBehaviour(o.nodesBehaviour),
      _loop(o._loop),
      _pathReturn(o._pathReturn) {}

void FollowPath::setLoop(bool on) {
    _loop = on;
    // Only switching on clears the other flag, so both may be off.
    if (on) _pathReturn = false;
}

void FollowPath::setPathReturn(bool on) {
    _pathReturn = on;
    if (on) _loop = false;
}

std::vector<eng::Vec3> FollowPath::GetBerzierPoints(int32_t _pathSegments) {
    if (!path) InitializeBerzierPath();
    path->SEGMENTS_PER_CURVE = _pathSegments;
    return path->GetDrawingPoints1();
}

void FollowPath::GetBerzierPoints(int32_t _pathSegments, std::vector<eng::Vec3>& out) {
    if (!path) InitializeBerzierPath();
    path->SEGMENTS_PER_CURVE = _pathSegments;
    path->GetDrawingPoints1(out);
}

void FollowPath::InitializeBerzierPath() {
    path = std::make_unique<BezierPath>();
    const eng::Vec3 own = transform().position();
    std::vector<PathNode> nodes;
    nodes.reserve(points.size());
    for (const auto& ref : points) {
        eng::GameObject* node = ref.get();
        if (!node) continue;  // a node that has gone leaves no gap in the chain
        PathNode n;
        n.position = node->transform().position();
        n.handleIn = n.handleOut = n.position;
        if (auto* handles = node->getComponent<NodePath>()) {
            // NodePath handles are offsets from this path object, not from the node: with the path
            // at (10, 0), a handler1 of (1, 2) lands at (11, 2).
            n.handleIn = own + handles->handler1;
            n.handleOut = own + handles->handler2;
        } else {
            if (node->childCount() > 0) n.handleIn = node->child(0)->transform().position();
            if (node->childCount() > 1) n.handleOut = node->child(1)->transform().position();
        }
        nodes.push_back(n);
    }
    path->SetControlPoints(PathControlPoints::build(nodes, _loop));
}
