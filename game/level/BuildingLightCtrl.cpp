/*
 * Deactivates its own object at start when GameStateManager's nightLight is false.
 */
#include "game/level/BuildingLightCtrl.h"

#include "engine/core/GameObject.h"
#include "game/control/GameStateManager.h"

void BuildingLightCtrl::start() {
    if (!GameStateManager::Instance()->nightLight) gameObject().setActive(false);
}
