#pragma once
// Where a cross street of a crossing template stops short: the object stands at the middle of
// the street's last edge. Once the level is laid, StreetReach carries the street on from here
// until it leaves the view of the whole drive, and moves the traffic that appears or leaves here
// (spawners, destroyer zones, a curving route's end) out with it; or, where something stands in
// the way, ends the street in a drive.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class FollowPath;

class StreetEnd : public eng::Cloneable<StreetEnd> {
  public:
    eng::Vec2 outward{1, 0};  // away from the road, in the crossing's axes (never turned)
    float width = 1.4f;
    eng::Sprite tile;  // the street's picture, laid along it
    int32_t order = -1;
    // A bridge deck's shadow, laid alongside at `shadowShift` (no picture: no shadow).
    eng::Sprite shadow;
    int32_t shadowOrder = 0;
    eng::Vec2 shadowShift{};

    // Where the street cannot run on out of view (a road or another street lies in its way), it
    // ends in this drive instead, its traffic going in and out under the roof. A bridge deck
    // passes over roads and streets, and ends in a drive only where it would run on too far.
    bool bridge = false;
    eng::Sprite drive;
    eng::Vec2 driveSize{2.6f, 2.4f};  // across, along
    int32_t driveOrder = 12;          // over the cars going in

    std::vector<eng::Ref<eng::GameObject>> movers;  // spawners and destroyers at this end
    eng::Ref<FollowPath> route;                     // a curving route that starts or ends here
    bool routeStarts = false;                       // here is the route's first node, else its last

    float carriedOn = 0;  // how far StreetReach took the street on
    bool endsInDrive = false;
};
