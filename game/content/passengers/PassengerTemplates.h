#pragma once
// The people of a level as templates: a passenger for each of the five vehicle kinds (a body
// with a four-frame walk, a trigger that meets the car and the drop markers, a portrait for the
// pick-up panel), the talk bubble shown at a drop-off, and the pedestrian crossing's walkers and
// street lamp added under a road piece's inactive "Pedestrian" child. Every builder returns
// inactive template trees.
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng
struct RoadPedestrianSpot;

namespace passengercontent {

inline constexpr int kPassengerKinds = 5;
inline constexpr int kBubbleTextOrder = 21;
inline constexpr int kPersonOrder = 5;  // over roads and lines, under the car (6)
// The whole balloon draws with its text, over the screen layer like a pop-up, in the order
// BubbleText sets as it shows.
inline constexpr int kBubbleOrder = kBubbleTextOrder;
inline constexpr int kBubbleBodyOrder = kBubbleTextOrder;
inline constexpr int kLampOrder = 9;  // over the cars, under the headlights

// The talk bubble: a balloon with the text on child 0 (sorting order 21).
eng::GameObject* makeTalkBubbleTemplate(eng::World& world);
// The passenger of a vehicle kind (0 taxi ... 4 fire engine), using the given bubble template.
eng::GameObject* makePassengerTemplate(eng::World& world, int kind, eng::GameObject* bubble);
// All five in kind order, sharing one bubble (ManSpawner::MenNew, entries 0 to 4).
std::vector<eng::GameObject*> makePassengerTemplates(eng::World& world);
// The portrait shown on the pick-up panel for a vehicle kind (a sprite name).
std::string portraitFor(int kind);

// Road template hook: the walkers, their targets and the street lamp of a pedestrian crossing,
// with the Pedestrian component, under a road piece's "Pedestrian" child.
void addPedestrians(eng::World& world, eng::GameObject& pedestrian, const RoadPedestrianSpot& spot);

}  // namespace passengercontent
