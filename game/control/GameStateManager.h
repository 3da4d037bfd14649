#pragma once
// The shared game state: phase of the level, night flag, traffic-light phase. A single instance
// for the whole run (found or made on first access, kept across scene loads):
//   GameStateManager::Instance()->eGameSate == GAMEING
#include "game/control/GAMESTATE.h"
#include "game/control/StreetLightState.h"
#include "game/util/Singleton.h"

class GameStateManager : public Singleton<GameStateManager> {
  public:
    GAMESTATE eGameSate = IDLE;
    bool bResurgence = true;
    StreetLightState streetLightState = StreetLightState::Red;
    bool nightLight = false;

    void ResetData() {
        bResurgence = true;
        eGameSate = IDLE;
    }
    void SetGameState(GAMESTATE state) { eGameSate = state; }
};
