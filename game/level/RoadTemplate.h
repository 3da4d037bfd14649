#pragma once
// Everything one road template (a road code) carries, as read from content/roads.json.
//
// Every position (the sprite aside) is an offset from the piece's origin along the world axes,
// whatever the template's own rotation: placing a piece at P puts its entry joint at P - placeGap
// and its exit joint at P + nextPlaceGap, so a piece laid after another at previous position +
// previous nextPlaceGap + own placeGap joins it exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/PathNode.h"
#include "game/level/RoadHeading.h"

// Where location labels may stand (see PathPoints).
struct RoadLabelPoints {
    eng::Vec3 left, right;                  // beside a piece with nothing on it
    eng::Vec3 leftCrossing, rightCrossing;  // beside a piece that carries something
    bool fixed = false;                     // the piece uses fixedPoints instead
    std::vector<eng::Vec3> fixedPoints;
    std::vector<int32_t> fixedPointTypes;  // non-zero: the name sits to the left of the post
};

// The picture of the piece, drawn by the piece's own object: `center` and `size` are in that
// object's rotated frame (a run in x shows the picture of a run in y, turned).
struct RoadSpriteSpot {
    std::string name;  // "roads/straight_vertical" is assets/sprites/roads/straight_vertical.svg
    eng::Vec2 center;
    eng::Vec2 size;
};

// The inactive "Pedestrian" child: walkers cross from `from` to `to` over a zebra at `position`.
struct RoadPedestrianSpot {
    eng::Vec3 position;
    float rotation = 0;  // of the zebra picture, drawn for a road running up
    eng::Vec3 from, to;
};

// The inactive "streetlight" child: a stop line across the road at `position`, the lamp post at
// `pole` on the driver's right.
struct RoadStreetlightSpot {
    eng::Vec3 position;
    float rotation = 0;
    eng::Vec3 pole;
};

// The track of a level-crossing piece: through `position`, along `rotation` (degrees from +x),
// `reach` units each side of the road's centreline.
struct RoadRailSpot {
    eng::Vec3 position;
    float rotation = 0;
    float reach = 0;
};

struct RoadTemplate {
    int32_t code = -1;
    std::string name;
    RoadHeading enter = RoadHeading::Up;
    RoadHeading leave = RoadHeading::Up;
    eng::Vec3 position;  // where the template itself stands (so where a first piece is made)
    float rotation = 0;  // of the piece's own object
    float length = 0;    // of the centreline
    eng::Vec3 placeGap;
    eng::Vec3 nextPlaceGap;

    int32_t segmentsForCurve = 10;
    bool loop = false;
    std::vector<PathNode> nodes;

    RoadLabelPoints labels;
    // Convex polygons that together cover the asphalt and kerbs.
    std::vector<std::vector<eng::Vec2>> surface;
    RoadSpriteSpot sprite;
    std::optional<RoadPedestrianSpot> pedestrian;
    std::optional<RoadStreetlightSpot> streetlight;
    std::optional<RoadRailSpot> rail;

    bool nameContains(const char* text) const { return name.find(text) != std::string::npos; }
};
