#pragma once
// The road ahead as the autopilot sees it: every road piece's driving line joined into one
// polyline with distances along it, so that the car, stop lines and hazards can be placed by how
// far down the road they are.
#include <vector>

#include "engine/core/Math.h"

class TargetWalker;

class RoadTrack {
  public:
    // Reads the road pieces of the car's road; false when there is no road yet.
    bool Build(TargetWalker& car);
    bool Empty() const { return points_.size() < 2; }
    float Length() const { return cum_.empty() ? 0 : cum_.back(); }

    // How far along the road a point near it lies (searching near the last answer first).
    float Locate(eng::Vec2 p);
    // The distance along the road of the point of the road nearest to p, if it lies within
    // `maxDistance` of the road and beyond `from`; -1 otherwise.
    float Project(eng::Vec2 p, float from, float maxDistance) const;

    // The point and the heading (unit vector) at a distance along the road. `hint` is a segment
    // index to start from (queries with growing distances walk forward from it).
    eng::Vec2 PointAt(float s, eng::Vec2* direction, size_t* hint = nullptr) const;

  private:
    std::vector<eng::Vec2> points_;
    std::vector<float> cum_;  // distance along the road at each point
    size_t near_ = 0;         // segment of the last Locate
};
