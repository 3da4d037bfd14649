#include "game/autopilot/Autopilot.h"

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

Autopilot::Autopilot(Config config) : config_(config) {}

void Autopilot::press(eng::Vec2) {}
void Autopilot::release() {}
void Autopilot::tapButton(eng::GameObject*) {}
bool Autopilot::ClearAhead(eng::World&, const TargetWalker&) { return true; }
void Autopilot::frame(eng::World&) {}

void installAutopilot(eng::App&) {}
