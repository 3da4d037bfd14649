#pragma once
// The player's car as a template, with what it makes at run time: skid-mark trails, the cash
// burst and the floating cash label. Every builder returns an inactive template tree.
#include "engine/render/Gradient.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace carcontent {

// Looks of the normal cars, by vehicle kind 0-4 (taxi, police car, truck, ambulance, fire
// engine): sprite names of the body with lights off and on are "cars/<look>_off" / "_on".
inline constexpr const char* kLooks[5] = {"taxi", "police", "truck", "ambulance", "fireengine"};
// Garage cars (ids 0-17) drawn under "cars/garage/carNN_*".
inline constexpr int kGarageCars = 18;

// The player's car: TargetWalker (tagged "Car", kinematic body, box collider), CarChanger, the
// body, shadow and glow sprites, headlights, exhaust smoke and the garage model objects.
eng::GameObject* makeCarTemplate(eng::World& world);
// One skid-mark trail.
eng::GameObject* makeSkidMarkTemplate(eng::World& world);
// The colour of the skid marks along a trail's age.
eng::Gradient skidMarkGradient();
// The burst of coins played at the car when cash is paid.
eng::GameObject* makeMoneyParticleTemplate(eng::World& world);
// The floating "+cash" label.
eng::GameObject* makeCashTextTemplate(eng::World& world);

}  // namespace carcontent
