#pragma once
// The engine's showcase scene: sprites turned and tinted, a trail
// following a moving car, fireworks and a cash burst, Latin and Chinese text in the world, and a
// few screen elements (a panel with a title, a progress bar, a countdown ring and a button).
#include "engine/core/World.h"

namespace demo {

void buildPlatformScene(eng::World& world);

}  // namespace demo
