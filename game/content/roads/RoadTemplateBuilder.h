#pragma once
// Makes the road templates (Roads[code]) as object trees from the road catalogue:
//
//   <name>            tag "Road", layer "Road": the picture, the PathPoints, and for runs the
//                     box the road covers (pavements included)
//     Path            FollowPath over "Node k" children, each with "In" and "Out" handles
//     Road Bounds k   turns only: boxes along the curve, tagged "Road"
//     Pedestrian      plain runs only, inactive: a zebra; the walkers are added by a hook
//     streetlight     plain runs only, inactive: a stop line; the light is added by a hook
//
// Level crossings get their crossing from a hook on the piece itself.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/RoadCatalog.h"
#include "game/level/RoadOverlap.h"

struct RoadTemplateHooks {
    std::function<void(eng::GameObject& pedestrian, const RoadPedestrianSpot&)> pedestrian;
    std::function<void(eng::GameObject& streetlight, const RoadStreetlightSpot&)> streetlight;
    std::function<void(eng::GameObject& piece, const RoadRailSpot&)> rail;
};

class RoadTemplateBuilder {
  public:
    static constexpr int kRoadOrder = 0;     // road pictures
    static constexpr int kMarkingOrder = 1;  // zebras and stop lines on them
    static constexpr int kBridgeOrder = 2;   // a deck over another road

    // The shipped catalogue (content/roads), read once; empty, with a message, when unreadable.
    static const RoadCatalog& catalog();

    // One template per code, indexed by code, made inactive under no parent.
    static std::vector<eng::GameObject*> build(eng::World& world, const RoadCatalog& roads,
                                               const RoadTemplateHooks& hooks = {});
    static eng::GameObject* buildOne(eng::World& world, const RoadTemplate& road,
                                     const RoadTemplateHooks& hooks = {});

    // The deck of a road passing over another (see RoadOverlap::bridges).
    static eng::GameObject* makeBridge(eng::World& world, const RoadBridge& bridge,
                                       eng::GameObject* parent = nullptr);
};
