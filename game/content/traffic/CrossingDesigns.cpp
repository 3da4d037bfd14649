// The 43 crossing templates (GenerateRoad::crossings) and the 5 decorations (Decos) as drawn
// streets, flyovers and roadside pieces. Which template stands on which road code decides its
// frame: straights are designed for a road running up, hairpins for a bend to the left, quarter
// turns for a turn from up to right.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/content/traffic/CrossingBuilder.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/level/RoadLengths.h"
#include "game/traffic/CarSpawner.h"

namespace trafficcontent {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr float R = CrossingBuilder::kReach;
constexpr float kPiece = RoadLengths::kPiece;      // a straight's length
constexpr float kBend = 3.0f;                      // a hairpin's radius
constexpr float kTurn = RoadLengths::kTurnRadius;  // a quarter turn's radius
constexpr float kWide = CrossingBuilder::kWideStreet;
constexpr float kNarrow = CrossingBuilder::kNarrowStreet;

// Straights: a road running up (code 0), down (1), right (2), left (3).
constexpr Frame kUp{0, false, {}};
constexpr Frame kDown{2, false, {}};
constexpr Frame kRight{3, false, {}};
constexpr Frame kLeft{1, false, {}};
// Hairpins by the side their bend bulges to.
constexpr Frame kBulgeLeft{0, false, {}};
constexpr Frame kBulgeRight{2, false, {}};
constexpr Frame kBulgeDown{1, false, {}};
constexpr Frame kBulgeUp{3, false, {}};
// Quarter turns: up to right (14, 40), up to left (15, 41), right to up (29), left to up (32).
constexpr Frame kUpRight{0, false, {}};
constexpr Frame kUpLeft{0, true, {}};
constexpr Frame kRightUp{3, true, {}};
constexpr Frame kLeftUp{1, false, {}};

LaneStyle level() {
    return {};
}
LaneStyle levelTruck() {
    LaneStyle s;
    s.truck = true;
    return s;
}
// A lane that keeps its own release delays whatever the level.
LaneStyle fixedRate(float rateMin, float rateMax, bool truck = false) {
    LaneStyle s;
    s.truck = truck;
    s.fixedRate = true;
    s.rateMin = rateMin;
    s.rateMax = rateMax;
    return s;
}
// Two lanes share a street: a calmer rate so both are clear together often enough.
LaneStyle calm(bool truck = false) {
    return fixedRate(2.0f, 3.2f, truck);
}
LaneStyle slow() {
    LaneStyle s = fixedRate(2.8f, 4.4f);
    s.minSpeed = 3;
    s.maxSpeed = 4.5f;
    return s;
}

// A street through a hairpin is met twice, or along the curve, at the car's slowest: its cars
// come further apart than on a straight.
LaneStyle bend(bool truck = false) {
    return fixedRate(2.6f, 3.8f, truck);
}
// Two lanes through a hairpin are four crossings in a few seconds.
LaneStyle bendTwoWay() {
    return fixedRate(3.2f, 4.6f);
}

// --- hairpins (bend to the left: a half circle of radius 3 about the origin, x <= 0; the legs
// run on to the right at y = +-3) ---

// Where a street along x crosses the hairpin: the arc when x < 0, else the legs.
float bendY(float x) {
    return x < 0 ? std::sqrt(std::max(kBend * kBend - x * x, 0.0f)) : kBend;
}

void bendJunctions(CrossingBuilder& b, float x, float width) {
    const float y = bendY(x);
    b.junction({x, y}, {0, 1}, width);
    b.junction({x, -y}, {0, 1}, width);
}

// Hairpins often come stacked in a serpentine 6 apart: a street across one that must not reach
// the next is an underpass between its legs.
void bendThrough(CrossingBuilder& b, float x, bool twoWay, bool up, const LaneStyle& s) {
    const float y = kBend + R;
    if (twoWay)
        b.twoWayAlong(x, -y, y, s);
    else if (up)
        b.oneWayAlong(x, -y, y, s);
    else
        b.oneWayAlong(x, y, -y, s);
    bendJunctions(b, x, twoWay ? kWide : kNarrow);
}

// A street that passes under both legs of the bend and shows only between them.
void bendUnderpass(CrossingBuilder& b, float x, bool twoWay, bool up, const LaneStyle& s) {
    const float legs = bendY(x);
    b.underpassAlong(x, up ? -legs : legs, up ? legs : -legs, twoWay, s);
}

void bendFlyover(CrossingBuilder& b, float x, bool twoWay, const LaneStyle& s) {
    const float y = kBend + R;
    b.flyoverAlong(x, -y, y, twoWay, s);
}

// A street that comes in from the outside of the bend, crosses it twice and goes back out.
void bendRoute(CrossingBuilder& b, const LaneStyle& s) {
    const float out = -kBend - R;
    b.route({{out, 5.4f},
             {-4.0f, 5.4f},
             {-1.7f, 4.3f},
             {-1.2f, 2.0f},
             {-1.2f, -2.0f},
             {-1.7f, -4.3f},
             {-4.0f, -5.4f},
             {out, -5.4f}},
            s);
    bendJunctions(b, -1.2f, kNarrow);
}

// --- quarter turns (from up to right: the arc about (2.94, -2.94), radius 4.16, from the
// entry at (-1.22, -2.94) to the exit at (2.94, 1.22)) ---

constexpr Vec2 kTurnCentre{2.9411f, -2.9411f};

float turnY(float x) {
    const float dx = x - kTurnCentre.x;
    return kTurnCentre.y + std::sqrt(std::max(kTurn * kTurn - dx * dx, 0.0f));
}
float turnX(float y) {
    const float dy = y - kTurnCentre.y;
    return kTurnCentre.x - std::sqrt(std::max(kTurn * kTurn - dy * dy, 0.0f));
}

// Down across the turn at x, from its outside into its inside.
void turnAlong(CrossingBuilder& b, float x, bool twoWay, const LaneStyle& s) {
    const float y = turnY(x);
    if (twoWay)
        b.twoWayAlong(x, y + R, y - R, s);
    else
        b.oneWayAlong(x, y + R, y - R, s);
    b.junction({x, y}, {0, 1}, twoWay ? kWide : kNarrow, 3.8f);
}

// Right across the turn at y, from its outside into its inside. Inside, the street keeps a block
// away from the road leaving the turn, so that it can run on out of view beside it.
void turnAcross(CrossingBuilder& b, float y, bool twoWay, const LaneStyle& s) {
    const float x = turnX(y);
    b.street({x - R - 0.6f, y}, {x + R + 0.6f, y}, twoWay);
    b.junction({x, y}, {1, 0}, twoWay ? kWide : kNarrow, 3.8f);
    if (twoWay) {
        b.lane({x - R, y - CrossingBuilder::kLaneOffset}, {x + R, y - CrossingBuilder::kLaneOffset},
               s);
        b.lane({x + R, y + CrossingBuilder::kLaneOffset}, {x - R, y + CrossingBuilder::kLaneOffset},
               s);
    } else {
        b.lane({x - R, y}, {x + R, y}, s);
    }
}

void turnFlyover(CrossingBuilder& b, float x, const LaneStyle& s) {
    const float y = turnY(x);
    b.flyoverAlong(x, y + R, y - R, false, s);
}

// A street from beyond the outside corner, across the middle of the turn and down inside it.
void turnRoute(CrossingBuilder& b, const LaneStyle& s) {
    b.route(
        {{-6.8f, 3.2f}, {-3.2f, 3.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {2.2f, -3.4f}, {2.2f, -6.8f}},
        s);
    b.junction({0, 0}, {1, -1}, kNarrow, 3.8f);
}

// --- the templates ---

using Design = void (*)(CrossingBuilder&);

struct Entry {
    const char* name;
    Frame frame;
    Design design;
};

// Straights (plain frame: the road runs up along x = 0).
void oneWayRight(CrossingBuilder& b) {
    b.oneWayAcross(0, true, level());
    b.sign({2.0f, -1.8f});
}
void oneWayLeft(CrossingBuilder& b) {
    b.oneWayAcross(0, false, level());
    b.sign({2.0f, -1.8f});
}
void twoWay(CrossingBuilder& b) {
    b.twoWayAcross(0, calm());
    b.sign({2.0f, -2.2f});
}
void twoWayTrucks(CrossingBuilder& b) {
    b.twoWayAcross(0, calm(true));
    b.sign({2.0f, -2.2f});
}
void doubleOneWay(CrossingBuilder& b) {
    b.oneWayAcross(-1.2f, true, level());
    b.oneWayAcross(2.4f, false, levelTruck());
    b.sign({2.0f, -2.8f});
}
void flyoverAndStreet(CrossingBuilder& b) {
    b.flyoverAcross(1.6f, true, level());
    b.oneWayAcross(-2.4f, true, levelTruck());
    b.sign({2.0f, -3.8f});
}
void twoWayAndFlyover(CrossingBuilder& b) {
    b.twoWayAcross(-0.6f, calm());
    b.flyoverAcross(2.6f, false, levelTruck());
    b.sign({2.0f, -2.8f});
}
void trucksAndFlyover(CrossingBuilder& b) {
    b.oneWayAcross(0, true, levelTruck());
    b.flyoverAcross(2.6f, false, level());
    b.sign({2.0f, -1.8f});
}
void flyoverOnly(CrossingBuilder& b) {
    b.flyoverAcross(0, true, level());
    b.sign({2.0f, -2.0f});
}
void twoWayAndOneWay(CrossingBuilder& b) {
    b.twoWayAcross(-0.6f, calm());
    b.oneWayAcross(2.6f, false, level());
    b.sign({2.0f, -2.8f});
}
void flyoverThenStreet(CrossingBuilder& b) {
    b.flyoverAcross(-1.8f, false, levelTruck());
    b.oneWayAcross(2.0f, true, level());
    b.sign({2.0f, -3.6f});
}
void twoOneWays(CrossingBuilder& b) {
    b.oneWayAcross(-1.3f, true, level());
    b.oneWayAcross(2.6f, true, levelTruck());
    b.sign({2.0f, -2.9f});
}
// Two pieces long.
void twoPieceAvenue(CrossingBuilder& b) {
    b.oneWayAcross(0, true, levelTruck());
    b.twoWayAcross(kPiece, calm());
    b.sign({2.0f, -1.8f});
}
// Five pieces long: a run of streets and bridges.
void longBoulevard(CrossingBuilder& b) {
    b.oneWayAcross(0, true, level());
    b.flyoverAcross(kPiece, true, level());
    b.twoWayAcross(2 * kPiece, calm(true));
    b.oneWayAcross(3 * kPiece, false, levelTruck());
    b.flyoverAcross(4 * kPiece - 1.5f, false, level());
    b.oneWayAcross(4 * kPiece + 2.0f, true, level());
    b.sign({2.0f, -1.8f});
}

// Hairpins (plain frame: bending to the left).
void bendTwoWayCentre(CrossingBuilder& b) {
    bendUnderpass(b, 0, true, true, bendTwoWay());
    b.sign({0.9f, -kBend - 1.9f});
}
void bendOneWayCentre(CrossingBuilder& b) {
    bendUnderpass(b, 0, false, true, bend());
    b.sign({0.9f, -kBend - 1.9f});
}
void bendTwoWayArc(CrossingBuilder& b) {
    bendThrough(b, -1.4f, true, true, bendTwoWay());
    b.sign({-0.2f, -kBend - 1.9f});
}
void bendFlyoverAndStreet(CrossingBuilder& b) {
    bendFlyover(b, -0.4f, true, level());
    bendThrough(b, -2.4f, false, false, bend(true));
    b.sign({-0.4f, kBend + 1.9f});
}
// Streets keep to the bend itself (x <= 0): the straight after a hairpin may carry a traffic
// light just past the joint.
void bendOneWayJoint(CrossingBuilder& b) {
    bendThrough(b, -1.0f, false, false, bend());
    b.sign({0.3f, kBend + 1.9f});
}
void bendRouteOnly(CrossingBuilder& b) {
    bendRoute(b, bend());
    b.sign({-2.8f, kBend + 2.2f});
}
void bendOneWayArc(CrossingBuilder& b) {
    bendThrough(b, -1.2f, false, true, bend(true));
    b.sign({0.0f, -kBend - 1.9f});
}
void bendFlyoverApex(CrossingBuilder& b) {
    bendFlyover(b, -2.0f, true, level());
    b.sign({-0.6f, -kBend - 1.9f});
}
void bendTwoWayJoint(CrossingBuilder& b) {
    bendThrough(b, -2.0f, true, true, bendTwoWay());
    b.sign({-0.6f, -kBend - 1.9f});
}
void bendFlyoverArc(CrossingBuilder& b) {
    bendFlyover(b, -1.0f, true, level());
    b.sign({0.4f, -kBend - 2.0f});
}
void bendTwoOneWays(CrossingBuilder& b) {
    bendThrough(b, -2.5f, false, true, bend());
    bendThrough(b, -1.0f, false, false, bend(true));
    b.sign({0.3f, kBend + 1.9f});
}
void bendFlyoverAndUnderpass(CrossingBuilder& b) {
    bendFlyover(b, -2.5f, false, levelTruck());
    bendUnderpass(b, -1.0f, false, true, bend());
    b.sign({0.3f, -kBend - 1.9f});
}
void bendFlyoverAndArc(CrossingBuilder& b) {
    bendFlyover(b, -0.3f, false, level());
    bendThrough(b, -2.3f, false, true, bend());
    b.sign({0.9f, -kBend - 1.9f});
}

// Quarter turns (plain frame: from up to right).
void turnTwoWayDown(CrossingBuilder& b) {
    turnAlong(b, 1.5f, true, calm());
    b.sign({-2.6f, -1.4f});
}
void turnOneWayAcross(CrossingBuilder& b) {
    turnAcross(b, -2.3f, false, levelTruck());
    b.sign({-2.6f, -3.2f});
}
void turnRouteOnly(CrossingBuilder& b) {
    turnRoute(b, level());
    b.sign({-2.6f, -1.6f});
}
void turnFlyoverAndStreet(CrossingBuilder& b) {
    turnFlyover(b, 1.5f, level());
    turnAcross(b, -2.3f, false, level());
    b.sign({-2.6f, -3.2f});
}
void turnOneWayDown(CrossingBuilder& b) {
    turnAlong(b, 1.2f, false, level());
    b.sign({-2.6f, -1.4f});
}

const Entry kCrossings[] = {
    /* 0 */ {"HorizontalCrossing", kUp, oneWayRight},
    /* 1 */ {"HorizontalCrossingOpposite", kUp, oneWayLeft},
    // Kind 2 on roads running right or left: world up for 2, down for 3.
    /* 2 */ {"VerticalCrossing", kRight, oneWayLeft},
    /* 3 */ {"VerticalCrossingOpposite", kRight, oneWayRight},
    /* 4 */ {"HairpinCrossing", kBulgeLeft, bendTwoWayCentre},
    /* 5 */ {"HairpinCrossingOneWay", kBulgeLeft, bendOneWayCentre},
    /* 6 */ {"HairpinArcCrossing", kBulgeRight, bendTwoWayArc},
    /* 7 */ {"HairpinJointCrossing", kBulgeRight, bendOneWayJoint},
    /* 8 */ {"HairpinArcOneWay", kBulgeLeft, bendOneWayArc},
    /* 9 */ {"HairpinJointTwoWay", kBulgeUp, bendTwoWayJoint},
    /* 10 */ {"HairpinFlyOverArc", kBulgeUp, bendFlyoverArc},
    /* 11 */ {"HairpinArcTwoWay", kBulgeLeft, bendTwoWayArc},
    /* 12 */ {"HairpinArcTwoWayDown", kBulgeDown, bendTwoWayArc},
    /* 13 */ {"HairpinFlyOverApex", kBulgeLeft, bendFlyoverApex},
    /* 14 */ {"HairpinFlyOverUnderpass", kBulgeLeft, bendFlyoverAndUnderpass},
    /* 15 */ {"HairpinRoute", kBulgeRight, bendRouteOnly},
    /* 16 */ {"HairpinFlyOverStreet", kBulgeRight, bendFlyoverAndStreet},
    /* 17 */ {"HairpinRouteUp", kBulgeUp, bendRouteOnly},
    /* 18 */ {"HairpinTwoStreets", kBulgeUp, bendTwoOneWays},
    /* 19 */ {"TurnCrossing", kUpRight, turnTwoWayDown},
    /* 20 */ {"TurnCrossingLeft", kUpLeft, turnTwoWayDown},
    /* 21 */ {"TurnAcrossCrossing", kRightUp, turnOneWayAcross},
    /* 22 */ {"TurnFlyOverCrossing", kLeftUp, turnFlyoverAndStreet},
    /* 23 */ {"HairpinOneWayArc", kBulgeUp, bendOneWayArc},
    /* 24 */ {"HairpinFlyOverAndArc", kBulgeRight, bendFlyoverAndArc},
    /* 25 */ {"HairpinJointTwoWayLeft", kBulgeLeft, bendTwoWayJoint},
    /* 26 */ {"TurnRouteCrossing", kUpLeft, turnRouteOnly},
    /* 27 */ {"TurnDownCrossing", kUpRight, turnOneWayDown},
    /* 28 */ {"DoubleCrossing", kUp, doubleOneWay},
    /* 29 */ {"FlyOverCrossing", kUp, flyoverAndStreet},
    /* 30 */ {"TwoWayCrossing", kUp, twoWayTrucks},
    /* 31 */ {"FlyOverCrossingRight", kRight, flyoverOnly},
    /* 32 */ {"DoubleCrossingLeft", kLeft, doubleOneWay},
    /* 33 */ {"AvenueCrossing", kUp, twoWayAndFlyover},
    /* 34 */ {"FlyOverCrossingDown", kDown, flyoverThenStreet},
    /* 35 */ {"TwoStreetsCrossingRight", kRight, twoWayAndOneWay},
    /* 36 */ {"TwoOneWaysCrossing", kUp, twoOneWays},
    /* 37 */ {"BoulevardCrossing", kUp, longBoulevard},
    /* 38 */ {"AvenueTwoPieces", kUp, twoPieceAvenue},
    /* 39 */ {"TwoWayStreetCrossing", kUp, twoWay},
    /* 40 */ {"TruckFlyOverCrossing", kUp, trucksAndFlyover},
    /* 41 */ {"TwoWayStreetSideways", kRight, twoWay},
    /* 42 */ {"TruckFlyOverSideways", kRight, trucksAndFlyover},
};
static_assert(sizeof(kCrossings) / sizeof(kCrossings[0]) == 43);

// --- decorations (plain frame: a road running up; the road builder turns them) ---

constexpr int kGroundOrder = 2;
constexpr int kParkedOrder = 6;
constexpr int kCanopyOrder = 9;

void parkingBay(CrossingBuilder& b) {
    b.picture("crossings/parking_bay", {2.25f, 0}, 0, kGroundOrder, {1.2f, 6.0f});
    const char* parked[] = {"traffic/car03", "traffic/car11"};
    b.picture(parked[0], {2.3f, -2.0f}, 0, kParkedOrder);
    b.picture(parked[1], {2.3f, 2.0f}, -180, kParkedOrder);
    b.picture("traffic/street_lamp", {3.3f, 0}, 0, kCanopyOrder);
}

void busStop(CrossingBuilder& b) {
    b.picture("crossings/bus_shelter", {2.45f, 0.6f}, 0, kGroundOrder + 1, {0.9f, 2.2f});
    b.picture("crossings/planter", {2.35f, -2.4f}, 0, kGroundOrder, {1.0f, 2.6f});
    b.picture("places/trees/tree_round", {3.4f, 2.9f}, 0, kCanopyOrder);
}

void kioskCorner(CrossingBuilder& b) {
    b.picture("crossings/kiosk", {2.6f, 1.2f}, 0, kGroundOrder + 1, {1.2f, 1.2f});
    b.picture("crossings/planter", {2.35f, -1.6f}, 0, kGroundOrder, {1.0f, 2.6f});
    for (float y : {-3.6f, 3.0f}) b.picture("crossings/hazard_post", {1.9f, y}, 0, kGroundOrder);
}

void treeRow(CrossingBuilder& b) {
    b.picture("places/trees/tree_light", {2.9f, -2.6f}, 0, kCanopyOrder);
    b.picture("places/trees/tree_round", {3.0f, 0.4f}, 0, kCanopyOrder);
    b.picture("places/trees/bush_flowers", {2.3f, 2.6f}, 0, kGroundOrder);
    b.picture("places/trees/bush", {2.3f, -1.0f}, 0, kGroundOrder);
}

// A car park beside the road whose cars pull out across it.
void carParkExit(CrossingBuilder& b) {
    b.picture("crossings/parking_bay", {3.9f, 0}, 0, kGroundOrder, {1.2f, 6.0f});
    b.picture("traffic/car08", {3.95f, 2.0f}, 90, kParkedOrder);
    b.picture("traffic/car15", {3.95f, -2.0f}, 90, kParkedOrder);
    b.street({3.5f, 0}, {-R - 0.6f, 0}, false, false);  // it starts in the car park
    b.junction({0, 0}, {1, 0}, kNarrow);
    b.lane({3.9f, 0}, {-R, 0}, slow());  // out of the car park, between its parked cars
    b.sign({2.0f, -1.8f});
}

}  // namespace

std::vector<GameObject*> makeCrossingTemplates(eng::World& world,
                                               const std::vector<GameObject*>& cars,
                                               GameObject* train) {
    (void)train;  // level crossings are parts of their road pieces
    std::vector<GameObject*> out;
    out.reserve(std::size(kCrossings));
    for (const Entry& e : kCrossings) {
        CrossingBuilder b(world, e.name, cars, e.frame);
        e.design(b);
        out.push_back(b.finish());
    }
    return out;
}

std::vector<GameObject*> makeDecorationTemplates(eng::World& world,
                                                 const std::vector<GameObject*>& cars) {
    std::vector<GameObject*> out;
    {
        CrossingBuilder b(world, "ParkingBay", cars, kUp, false);
        parkingBay(b);
        out.push_back(b.finish());
    }
    {
        CrossingBuilder b(world, "BusStop", cars, kUp, false);
        busStop(b);
        out.push_back(b.finish());
    }
    {
        CrossingBuilder b(world, "KioskCorner", cars, kUp, false);
        kioskCorner(b);
        out.push_back(b.finish());
    }
    {
        CrossingBuilder b(world, "TreeRow", cars, kUp, false);
        treeRow(b);
        out.push_back(b.finish());
    }
    {
        CrossingBuilder b(world, "CarParkExit", cars);
        carParkExit(b);
        out.push_back(b.finish());
    }
    return out;
}

}  // namespace trafficcontent
