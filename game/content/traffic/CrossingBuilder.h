#pragma once
// Assembles one crossing template from drawn streets, lanes (car spawners with the destroyer
// zone at their far end), routes that curve (path-following spawners), flyovers and the warning
// sign. Designs are written once in a plain frame (a road running up, or a hairpin bending to
// the left, or a turn from up to right) and the Frame turns or mirrors them onto the road code
// they stand on. All positions end up as offsets along the world axes from the piece's position.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng
class CarSpawner;
class CrossingControl;
class StreetEnd;

namespace trafficcontent {

// Mirror in x first (when `mirror`), then turn by quarterTurns × 90° counter-clockwise, then
// move by `offset`.
struct Frame {
    int quarterTurns = 0;
    bool mirror = false;
    eng::Vec2 offset{};

    eng::Vec2 dir(eng::Vec2 d) const;
    eng::Vec2 at(eng::Vec2 p) const { return dir(p) + offset; }
};

struct LaneStyle {
    bool truck = false;
    bool flyover = false;
    bool underpass = false;  // under the road: drawn beneath it, touching nothing on it
    bool fixedRate = false;  // keep rateMin..rateMax instead of the level's
    float rateMin = 1.6f, rateMax = 2.6f;
    float minSpeed = 4, maxSpeed = 6;
};

class CrossingBuilder {
  public:
    // Sorting orders of what a crossing draws.
    static constexpr int kStreetOrder = -1;  // under the road it meets
    // An underpass: the street, its cars and the tunnel mouths all lie under the road (0).
    static constexpr int kUnderStreetOrder = -3;
    static constexpr int kMouthOrder = -1;
    static constexpr int kJunctionOrder = 1;  // over the road's kerbs where the street joins
    static constexpr int kSignOrder = 4;
    static constexpr int kDeckShadowOrder = 7;  // on whatever passes under
    static constexpr int kDeckOrder = 9;        // over the player's car, under flyover cars (12)
    static constexpr int kDeckDriveOrder = 13;  // the garage a deck may end in: over its cars

    static constexpr float kWideStreet = 2.2f;  // two lanes
    static constexpr float kNarrowStreet = 1.4f;
    static constexpr float kLaneOffset = 0.45f;  // a lane's centre from a two-way street's

    // Without `withControl` the tree is plain scenery (no CrossingControl, no lanes).
    CrossingBuilder(eng::World& world, std::string name, const std::vector<eng::GameObject*>& cars,
                    Frame frame = {}, bool withControl = true);

    void setFrame(Frame f) { frame_ = f; }
    const Frame& frame() const { return frame_; }

    // A street picture from a to b (tiled), wide (two lanes) or narrow (one). An open end (one
    // that does not stop at a drive or the like) is carried on past the view once laid.
    void street(eng::Vec2 a, eng::Vec2 b, bool wide, bool aOpen = true, bool bOpen = true);
    // Plain asphalt over the main road's kerbs where a street crosses it at `at`, along the
    // street's direction.
    void junction(eng::Vec2 at, eng::Vec2 streetDir, float streetWidth, float roadWidth = 3.4f);
    // A bridge deck from a to b with its shadow.
    void deck(eng::Vec2 a, eng::Vec2 b, float width = 2.5f);
    // One lane: a spawner at `from` heading for `to`, where a destroyer zone takes its cars.
    CarSpawner* lane(eng::Vec2 from, eng::Vec2 to, const LaneStyle& style);
    // A curving route through the points (a smooth curve through each), drawn as a narrow
    // street, with its spawner at the first point and a destroyer at the last.
    CarSpawner* route(const std::vector<eng::Vec2>& points, const LaneStyle& style);
    // A tunnel mouth: `edge` is the middle of its lintel (a road's pavement edge, or where the
    // street goes under the ground), `into` points into the tunnel, `width` is the street's.
    void portal(eng::Vec2 edge, eng::Vec2 into, float width);
    // The warning sign.
    void sign(eng::Vec2 at, float rotation = 0);
    // A picture standing on its own (decorations).
    eng::GameObject* picture(const char* sprite, eng::Vec2 at, float rotation, int order,
                             eng::Vec2 size = {});

    // Straight streets of the plain frame of a road running up (x = 0): across it at y.
    void oneWayAcross(float y, bool toRight, const LaneStyle& style, float reach = kReach);
    void twoWayAcross(float y, const LaneStyle& style, float reach = kReach);
    void flyoverAcross(float y, bool twoWay, const LaneStyle& style, float reach = kReach);
    // And along x at x0 (across a road running sideways, or the legs of a hairpin) from y0 to y1.
    void oneWayAlong(float x, float y0, float y1, const LaneStyle& style);
    void twoWayAlong(float x, float y0, float y1, const LaneStyle& style);
    // An underpass along x between the roads centred at y0 and y1: the street runs under both
    // (each road and its kerbs stay whole on top) and shows between them, coming out of a tunnel
    // mouth under one and going into another under the other; its cars come out from under the
    // road at y0, are drawn beneath the roads and touch nothing on them.
    void underpassAlong(float x, float y0, float y1, bool twoWay, const LaneStyle& style);
    static constexpr float kRoadHalfWidth = 1.64f;  // pavements included
    void flyoverAlong(float x, float y0, float y1, bool twoWay, const LaneStyle& style);

    // How far a street reaches from the road it crosses: its cars start just out of view.
    static constexpr float kReach = 5.6f;

    // The finished template.
    eng::GameObject* finish();
    eng::GameObject* root() const { return root_; }
    CrossingControl* control() const { return control_; }

  private:
    void tile(const char* sprite, eng::Vec2 a, eng::Vec2 b, float width, int order,
              eng::GameObject* parent);
    void lanesAlong(float x, float y0, float y1, bool twoWay, const LaneStyle& style);
    CarSpawner* spawner(eng::Vec2 at, eng::Vec2 heading, const LaneStyle& style);
    eng::GameObject* destroyer(eng::Vec2 at, eng::Vec2 heading, eng::Vec2 size);
    StreetEnd* openEnd(eng::Vec2 at, eng::Vec2 outward, const char* sprite, float width, int order);

    eng::World& world_;
    eng::GameObject* root_;
    CrossingControl* control_ = nullptr;
    const std::vector<eng::GameObject*>& cars_;
    Frame frame_;
    int lanes_ = 0;
    // Open street ends, and where each lane's spawner and destroyer stand.
    std::vector<StreetEnd*> ends_;
    struct LaneEnd {
        eng::GameObject* object;
        eng::Vec2 at;
    };
    std::vector<LaneEnd> laneEnds_;
};

// The spawner heading (degrees) of a unit direction along an axis: up 0, right -90, left 90,
// down -180.
float headingDegrees(eng::Vec2 dir);

}  // namespace trafficcontent
