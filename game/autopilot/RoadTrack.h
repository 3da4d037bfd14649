#pragma once
// The road ahead as the autopilot sees it: every road piece's driving line (the points the car
// steers through) joined into one list, and the car's own way of moving along them, played
// forward: each physics step the car closes on the next point at its speed, and the step in
// which it reaches one is spent turning to the next, so that on tightly sampled road it covers
// less ground than its speed says.
#include <vector>

#include "engine/core/Math.h"

class TargetWalker;

class RoadTrack {
  public:
    // Where the car is on the list and how far through its leg.
    struct Cursor {
        size_t target = 0;   // the point it is heading for
        float time = 0;      // share of the leg done, 0 to 1
        eng::Vec2 legStart;  // where the leg began
        float legLength = 1;
        eng::Vec2 position;
        eng::Vec2 heading{0, 1};  // along the leg
        bool valid = false;
    };

    // Reads the road pieces of the car's road; false when there is no road yet.
    bool Build(TargetWalker& car);
    // A road of the given pieces, each its driving line's points in driving order.
    static RoadTrack FromPoints(const std::vector<std::vector<eng::Vec2>>& pieces);
    // A car on the first point of the road, heading for the second.
    Cursor Start() const;
    bool Empty() const { return points_.size() < 2; }

    // The car's place now (not valid before it has taken its first piece).
    Cursor FromCar(const TargetWalker& car) const;
    // One physics step of `dt` seconds at speed `v`.
    void Step(Cursor& c, float v, float dt) const;
    // How far along the road a cursor is, and its heading.
    float Distance(const Cursor& c) const;
    eng::Vec2 Heading(const Cursor& c) const;
    bool AtEnd(const Cursor& c) const { return c.target >= points_.size(); }

    // The distance along the road of the point of the road nearest to p, if it lies within
    // `maxDistance` of it and beyond `from`; -1 otherwise.
    float Project(eng::Vec2 p, float from, float maxDistance) const;
    // How much further than `v * dt` a step on this cursor's leg may move the car: the leg's
    // length over the length the cursor was given (1 for every leg a step starts).
    float LegStretch(const Cursor& c) const;
    // The point at a distance along the road.
    eng::Vec2 PointAt(float s, size_t* hint = nullptr) const;

  private:
    void clear();
    void addPoint(eng::Vec2 p);
    void endPiece();

    std::vector<eng::Vec2> points_;
    std::vector<float> cum_;          // distance along the road at each point
    std::vector<size_t> pieceStart_;  // index of each piece's first point
    std::vector<bool> pieceEnd_;      // the point is its piece's last
};
