#pragma once
// Everything a level is made of before anything moves, as templates and scene objects: the road
// pieces with the other areas' dressing hooked in, pick-up and drop lines, the location label and
// the location generator with its names and pictures, the last destination with its monuments,
// ordinary destinations and fireworks, the finish, the start line, the day or night background,
// and the layout table and road builder wired to all of them.
//
//   trafficcontent::TrafficTemplates traffic = trafficcontent::makeTrafficTemplates(world);
//   roadcontent::RoadSceneContent road = roadcontent::makeRoadSceneContent(world, traffic);
//   gameManager->LG = road.levelGenerator;  gameManager->RG = road.generateRoad; ...
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Camera;
class GameObject;
class World;
}  // namespace eng
namespace trafficcontent {
struct TrafficTemplates;
}
class LevelGenerator;
class GenerateRoad;
class LastDestinationControl;
class LocationGenerator;
class LocationControl;

namespace roadcontent {

inline constexpr int kLineOrder = 3;      // marker lines over the road
inline constexpr int kPinOrder = 4;       // the pins over the stops, under the car
inline constexpr int kMonumentOrder = 5;  // the last destination
// Location signs and names (their plates one lower) over every piece of scenery, bridge decks
// and drives (13) included, so that a name always reads whole; under the pop-ups (20).
inline constexpr int kLabelOrder = 15;
inline constexpr int kBuildingOrder = -2;  // roadside buildings, under the road
inline constexpr int kBackgroundOrder = -10;

// Roads[code]: the 49 road templates with the pedestrian walkers, the traffic lights and the
// level crossings of the other areas hooked in (`train` may be null).
std::vector<eng::GameObject*> makeRoadTemplates(eng::World& world, eng::GameObject* train);

// pickUpLines 0..4 by the side and heading they serve: 0, 1 up (passenger on the right, left),
// 2 left, 3 right, 4 down. Each: PickUpLineControl, a "PickUp" trigger across the road, a "Stop"
// trigger further on, the waiting marker and "Platform (1)".
std::vector<eng::GameObject*> makePickUpLineTemplates(eng::World& world);
// DropLines 0..4: 0, 1 up (right, left), 2 right, 3 down, 4 left. Each: DropLineControl, a
// "Drop" trigger, a "Stop" trigger, "Shade", the platform, the drop point, the joining path and
// the passenger's marker ("ManDropPoint") behind the drop detector ("ManDropDetector").
std::vector<eng::GameObject*> makeDropLineTemplates(eng::World& world);

// The location label (LocationControl with its sign and name).
eng::GameObject* makeLocationLabelTemplate(eng::World& world);
// The location generator with the place names and the label pictures.
eng::GameObject* makeLocationGeneratorTemplate(eng::World& world);
const std::vector<std::string>& placeNames();

// The firework effects of a monument level (LastDestinationControl::MonumentParticle).
std::vector<eng::GameObject*> makeFireworkTemplates(eng::World& world);
// The last destination, tagged "LastDestination", inactive until the road builder places it.
eng::GameObject* makeLastDestinationTemplate(eng::World& world);

// The finish: the one scene object tagged "Finish" (a line across the road with its posts).
eng::GameObject* makeFinish(eng::World& world, eng::GameObject* parent = nullptr);
// The start line (StartLineControl, tagged "Start") across the first piece, with its text.
eng::GameObject* makeStartLine(eng::World& world, eng::GameObject* parent = nullptr);
// Ahead of the car's start, behind the first piece's lines.
inline constexpr eng::Vec3 kStartLinePosition{0, 2.6f, 0};
// The day or night background of the scene (DayLightCtrl) painting `cam`'s background colour.
eng::GameObject* makeDayLight(eng::World& world, eng::Camera* cam);
// The open ground of a city (index 0..9), by day or by night.
eng::Color cityGround(int32_t city, bool night);

// The city around the road (CityScenery): lots of the level's theme beside every piece.
eng::GameObject* makeCityScenery(eng::World& world, eng::GameObject* parent = nullptr);

// The layout table.
eng::GameObject* makeLevelGeneratorTemplate(eng::World& world);
// The road builder with every list filled: Roads, lines, buildings, the label, crossings and
// decorations from the traffic templates.
eng::GameObject* makeGenerateRoadTemplate(eng::World& world,
                                          const trafficcontent::TrafficTemplates& traffic);

struct RoadSceneContent {
    // Templates for the level controller (GameManager::LG, RG, LDC, LoGe).
    LevelGenerator* levelGenerator = nullptr;
    GenerateRoad* generateRoad = nullptr;
    LastDestinationControl* lastDestination = nullptr;
    LocationGenerator* locationGenerator = nullptr;
    // Scene objects, made active at the scene's top level.
    eng::GameObject* finish = nullptr;
    eng::GameObject* startLine = nullptr;
    eng::GameObject* scenery = nullptr;
};
// All of the above for the game scene (templates plus the finish, the start line and the
// city around the road).
RoadSceneContent makeRoadSceneContent(eng::World& world,
                                      const trafficcontent::TrafficTemplates& traffic);

}  // namespace roadcontent
