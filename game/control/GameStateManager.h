#pragma once
// The shared game state: phase of the level, night flag, traffic-light phase. One instance for
// the whole process: found or made on first access, kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/control/GAMESTATE.h"
#include "game/control/StreetLightState.h"

class GameStateManager : public eng::Cloneable<GameStateManager> {
public:
    GameStateManager();

    GAMESTATE eGameSate = IDLE;
    bool bResurgence = true;
    StreetLightState streetLightState = StreetLightState::Red;
    bool nightLight = false;

    void ResetData();
    void SetGameState(GAMESTATE state);

    // The instance: an existing one in the world, else a new object "Controller" carrying it.
    static GameStateManager& Instance();
    // True when an instance exists (reading Instance() would not create one).
    static bool HasInstance();

    void awake() override;
    void onDestroy() override;

private:
    static inline eng::Ref<GameStateManager> instance_;
};
