#pragma once
// The cross traffic as templates: traffic cars and trucks, the train, the 43 crossings and the
// 5 decorations that the road builder places, and the pieces the traffic adds to road templates
// (the traffic light on a "streetlight" child, the rails, barriers and train spawner of a level
// crossing). Every builder returns inactive template trees.
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng
struct RoadStreetlightSpot;
struct RoadRailSpot;

namespace trafficcontent {

// Traffic-car models in the order the level lets them in; the last entry is the truck that
// spawners with spawnTruck add to their rotation.
std::vector<eng::GameObject*> makeTrafficCarTemplates(eng::World& world);
// The train (EnemyCarControl with isTrain, two looks, horn and rumble).
eng::GameObject* makeTrainTemplate(eng::World& world);

struct TrafficTemplates {
    std::vector<eng::GameObject*> cars;
    eng::GameObject* train = nullptr;
    std::vector<eng::GameObject*> crossings;    // GenerateRoad::crossings, entries 0..42
    std::vector<eng::GameObject*> decorations;  // GenerateRoad::Decos, entries 0..4
};
// Everything above; crossings and decorations share the car and train templates.
TrafficTemplates makeTrafficTemplates(eng::World& world);

std::vector<eng::GameObject*> makeCrossingTemplates(eng::World& world,
                                                    const std::vector<eng::GameObject*>& cars,
                                                    eng::GameObject* train);
std::vector<eng::GameObject*> makeDecorationTemplates(eng::World& world,
                                                      const std::vector<eng::GameObject*>& cars);

// Road template hooks: the lamp post with its StreetLight and the line that wrecks a car on red
// (tagged "StreeLight") under a road piece's inactive "streetlight" child.
void addStreetLight(eng::World& world, eng::GameObject& streetlight,
                    const RoadStreetlightSpot& spot);
// The level crossing on a rail piece: rails, barriers, the CrossingControl with its TrainSpwaner,
// the collision enabler and disabler zones and the destroyer zones at the track's ends.
void addLevelCrossing(eng::World& world, eng::GameObject& piece, const RoadRailSpot& spot,
                      eng::GameObject* train);

}  // namespace trafficcontent
