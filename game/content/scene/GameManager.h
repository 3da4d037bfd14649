#pragma once
// The level controller of the game scene: makes the level's main objects from their templates and
// wires them at creation, builds the chosen level on the first frame, and revives a wrecked car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/traffic/LevelControl.h"

class TargetWalker;
class LevelGenerator;
class GenerateRoad;
class ManSpawner;
class LastDestinationControl;
class LocationGenerator;
class GameCanvasControl;
class Cam;
class AudioManager;

class GameManager : public eng::Cloneable<GameManager, LevelControl> {
  public:
    static inline eng::Ref<GameManager> Instance;

    // Templates, replaced at creation by the objects made from them (with Car and RG).
    eng::Ref<LevelGenerator> LG;
    eng::Ref<ManSpawner> MS;
    eng::Ref<LastDestinationControl> LDC;
    eng::Ref<LocationGenerator> LoGe;
    // Scene objects.
    eng::Ref<GameCanvasControl> GCC;
    eng::Ref<Cam> MC;
    eng::Ref<AudioManager> AM;

    eng::Routine StarGame();
    void GiveVIPAccess();
    void GiveSecondChance() override;
    // The VIP gift panel, opened by the 18-hour check.
    void ActivateVIPGiftPanel() override;

    // The level row index chosen at the last level start (row = level - 1).
    int levelRowIndex() const { return levelRowIndex_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    int levelRowIndex_ = 0;
};
