#include "game/content/traffic/TrafficTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/RoadTemplate.h"

namespace trafficcontent {

std::vector<eng::GameObject*> makeTrafficCarTemplates(eng::World&) {
    return {};
}
eng::GameObject* makeTrainTemplate(eng::World&) {
    return nullptr;
}
TrafficTemplates makeTrafficTemplates(eng::World&) {
    return {};
}
std::vector<eng::GameObject*> makeCrossingTemplates(eng::World&,
                                                    const std::vector<eng::GameObject*>&,
                                                    eng::GameObject*) {
    return {};
}
std::vector<eng::GameObject*> makeDecorationTemplates(eng::World&,
                                                      const std::vector<eng::GameObject*>&) {
    return {};
}
void addStreetLight(eng::World&, eng::GameObject&, const RoadStreetlightSpot&) {}
void addLevelCrossing(eng::World&, eng::GameObject&, const RoadRailSpot&, eng::GameObject*) {}

}  // namespace trafficcontent
