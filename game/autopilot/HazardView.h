#pragma once
// What the autopilot sees around the road, as a player's eyes would: the traffic vehicles and
// trains with the speed they are seen moving at, the traffic lights' lines and their phase, the
// pedestrian figures and when their group walks, and the stop lines ahead. It predicts where each
// will be a little later.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class World;
class GameObject;
class BoxCollider2D;
}  // namespace eng
class CarSpawner;
class EnemyCarControl;
class EnemyCarFollowScript;
class Pedestrian;
class RoadTrack;

// An oriented box: centre, half sizes along its own axes, and those axes (its local x and y as
// unit vectors; y is the way it faces).
struct Box {
    eng::Vec2 c;
    eng::Vec2 half;
    eng::Vec2 up{0, 1};
    eng::Vec2 right() const { return {up.y, -up.x}; }
    float radius() const { return half.length(); }
    // A box facing `heading` (a unit vector).
    static Box Facing(eng::Vec2 centre, eng::Vec2 halfSize, eng::Vec2 heading) {
        return {centre, halfSize, heading};
    }
};
// Separating axes of two oriented boxes (inline: the planner asks it for every pose it plays).
inline float Extent(const Box& b, eng::Vec2 axis) {
    const eng::Vec2 u = b.right(), v = b.up;
    return b.half.x * std::fabs(eng::Vec2::dot(u, axis)) +
           b.half.y * std::fabs(eng::Vec2::dot(v, axis));
}
inline bool Overlap(const Box& a, const Box& b) {
    const eng::Vec2 d = b.c - a.c;
    const float r = a.radius() + b.radius();
    if (eng::Vec2::dot(d, d) > r * r) return false;
    const eng::Vec2 axes[4] = {a.right(), a.up, b.right(), b.up};
    for (const eng::Vec2& axis : axes)
        if (std::fabs(eng::Vec2::dot(d, axis)) > Extent(a, axis) + Extent(b, axis)) return false;
    return true;
}

class HazardView {
  public:
    // Looks at the world now (game time `now`), for a car at distance `carS` along the track.
    void Look(eng::World& world, double now, RoadTrack& track, float carS, eng::Vec2 carPos,
              float range);
    void Forget();

    // What the view would have seen, given directly instead of looked at (a planner's fixture,
    // a moment replayed): it replaces everything seen.
    struct Seen;
    void Assume(const Seen& seen);

    struct Mover {
        Box box;
        eng::Vec2 velocity;
        // A car steered along a curve: the curve's samples, the one it drives to now, and its
        // speed along them (null path: it drives straight on at `velocity`).
        const std::vector<eng::Vec3>* path = nullptr;
        int node = 0;
        float pathSpeed = 0;
    };
    // Where a mover's box will be `t` seconds from now.
    static Box MoverAt(const Mover& m, float t);
    struct Figure {
        Box box;                  // the figure's trigger where it stands now
        eng::Vec2 start, target;  // it walks from start to target
        double cycleStart = -1;   // when its group's last walk cycle began; -1 unknown
        float speed = 1;
    };
    // A cross street's source of traffic: cars keep coming from `origin` along `direction`, the
    // next one somewhere between `earliest` and `latest` (game times) after the last one seen.
    // The way a curving street's cars take, from its source: pieces of the curve as boxes as
    // wide as a car, grouped in runs with a box around each run (most looks miss whole runs),
    // and how far along the way each piece starts.
    struct Route {
        static constexpr size_t kRun = 6;
        std::vector<Box> pieces;
        std::vector<float> startsAt;
        std::vector<Box> runs;  // runs[k] holds pieces[k * kRun] to pieces[k * kRun + kRun - 1]
        eng::Vec2 lo, hi;       // around the whole way
    };
    struct Source {
        eng::Vec2 origin, direction;
        const Route* route = nullptr;  // a curving street: along its route instead of straight
        double lastSpawn = -1;
        float gapMin = 1.6f, gapMax = 2.6f;
        float speedMin = 4, speedMax = 6;
        eng::Vec2 half{0.4f, 0.9f};
        // When the next car leaves. A slow car leaves a longer gap behind it, but a car taken
        // back from the street keeps the speed it first had, so the one seen tells nothing
        // sure: any gap in the range may come.
        double NextEarliest() const { return lastSpawn + gapMin; }
        double NextLatest() const { return lastSpawn + gapMax; }
    };
    struct Seen {
        std::vector<Mover> movers;
        std::vector<Figure> figures;
        std::vector<Box> lights;                // the traffic lights' stop lines
        double redSince = -1, greenSince = -1;  // when the lights last turned so (-1: not seen)
        float nextStop = -1;
    };
    const std::vector<Mover>& Movers() const { return movers_; }
    const std::vector<Source>& Sources() const { return sources_; }

    const std::vector<Figure>& Figures() const { return figures_; }
    const std::vector<Box>& LightLines() const { return lights_; }
    // Distance along the road of the next stop line (where the car will halt), or -1.
    float NextStop() const { return nextStop_; }

    // Where a figure is `t` seconds after `now`.
    eng::Vec2 FigureAt(const Figure& f, double time) const;
    // Whether the lights are (or may be) red at a game time.
    bool RedAt(double time, float margin) const;
    bool AnyHazard() const {
        return !movers_.empty() || !figures_.empty() || !lights_.empty() || !sources_.empty();
    }

  private:
    struct Track {
        eng::Ref<eng::GameObject> object;
        eng::Vec2 last;
        double lastTime = 0;
        eng::Vec2 velocity;
        bool seen = false;
        bool fresh = false;
    };
    struct Group {
        eng::Ref<Pedestrian> group;
        bool lastWalking = false;
        double cycleStart = -1;
        // Where its figures stood when it was first seen: groupStarts_[startsAt ...].
        size_t startsAt = 0, startCount = 0;
        bool seen = false;
    };
    struct Spawner {
        eng::Ref<CarSpawner> spawner;
        std::shared_ptr<Route> route;  // made once, for a spawner whose cars follow a curve
        double lastSpawn = -1;
        eng::Ref<eng::GameObject> lastCar;
        bool wasAtOrigin = false;
    };
    static std::shared_ptr<Route> routeOf(CarSpawner& cs);
    Track& track(eng::GameObject* o);
    Group& group(Pedestrian* p);

    std::vector<Track> tracks_;
    std::vector<Group> groups_;
    std::vector<eng::Vec2> groupStarts_;
    std::vector<Mover> movers_;
    std::vector<Figure> figures_;
    std::vector<Box> lights_;
    std::vector<Source> sources_;
    std::vector<Spawner> spawners_;
    // What stands along the road, looked up afresh now and then (it is made with the level).
    void Refresh(eng::World& world);
    // The traffic vehicles, the spawners, the walking groups, the lights and the stops, active or
    // not, with the vehicles' parts the view reads: found again only when the world's objects
    // change (most frames make and end none).
    struct Vehicle {
        eng::GameObject* object = nullptr;
        bool partsFound = false;  // looked up the first time it is seen out
        eng::BoxCollider2D* collider = nullptr;
        EnemyCarControl* control = nullptr;
        EnemyCarFollowScript* steer = nullptr;
    };
    void FindVehicles(eng::World& world);
    uint64_t vehiclesVersion_ = 0, standingVersion_ = 0;
    bool vehiclesFound_ = false, standingFound_ = false;
    std::vector<Vehicle> vehicles_;
    std::vector<eng::GameObject*> allLights_, allStops_;
    std::vector<CarSpawner*> carSpawners_;
    std::vector<eng::GameObject*> found_;
    std::vector<Pedestrian*> pedestrians_;
    std::vector<eng::Ref<CarSpawner>> spawnerCache_;
    std::vector<eng::Ref<Pedestrian>> walkerCache_;
    std::vector<eng::Ref<eng::GameObject>> lightCache_, stopCache_;
    int looks_ = 0;
    float nextStop_ = -1;
    // Traffic-light phase: when the lights last turned red (-1 unknown), and the last state seen.
    double redSince_ = -1;
    double greenSince_ = -1;
    int lastLight_ = -1;
};
