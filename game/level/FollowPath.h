#pragma once
// A path: a chain of node objects with Bezier handles that the car and path-following traffic
// sample into points to drive along. The curve is built from the nodes' positions on first use
// and kept: later samples reuse it, whatever the nodes do afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/level/BezierPath.h"

class NodeBehaviour;

class FollowPath : public eng::Cloneable<FollowPath> {
  public:
    FollowPath() = default;
    FollowPath(const FollowPath& o);

    std::vector<eng::Ref<eng::GameObject>> points;
    int32_t segmentsForCurve = 10;
    std::unique_ptr<BezierPath> path;
    std::vector<eng::Ref<NodeBehaviour>> nodesBehaviour;

    // The path closes from its last node back to its first. Turning it on turns pathReturn off.
    bool loop() const { return _loop; }
    void setLoop(bool on);
    // Kept for content; nothing reads it at run time. Turning it on turns loop off.
    bool pathReturn() const { return _pathReturn; }
    void setPathReturn(bool on);

    // A new list of samples, `_pathSegments` per curve; builds the curve first if it has none.
    std::vector<eng::Vec3> GetBerzierPoints(int32_t _pathSegments);
    // The same points into `out` (replacing what it held), reusing its room.
    void GetBerzierPoints(int32_t _pathSegments, std::vector<eng::Vec3>& out);
    // Builds the curve from the nodes' current world positions.
    void InitializeBerzierPath();

  private:
    bool _loop = true;
    bool _pathReturn = false;
};
