#pragma once
// The level controller of the game scene: makes the level's main objects from their templates and
// wires them at creation, builds the chosen level on the first frame, and revives a wrecked car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class TargetWalker;
class LevelGenerator;
class GenerateRoad;
class ManSpawner;
class LastDestinationControl;
class LocationGenerator;
class GameCanvasControl;
class Cam;
class AudioManager;
class CrossingControl;
class Pedestrian;
class StreetLight;

class GameManager : public eng::Cloneable<GameManager> {
  public:
    static inline eng::Ref<GameManager> Instance;

    // Templates, replaced at creation by the objects made from them.
    eng::Ref<TargetWalker> Car;
    eng::Ref<LevelGenerator> LG;
    eng::Ref<GenerateRoad> RG;
    eng::Ref<ManSpawner> MS;
    eng::Ref<LastDestinationControl> LDC;
    eng::Ref<LocationGenerator> LoGe;
    // Scene objects.
    eng::Ref<GameCanvasControl> GCC;
    eng::Ref<Cam> MC;
    eng::Ref<AudioManager> AM;
    // What wrecked the car (set by the car and the traffic), cleared by nothing.
    eng::Ref<CrossingControl> DeadCrossing;
    eng::Ref<Pedestrian> PedestrianCrossing;
    eng::Ref<StreetLight> StreetLightCrossing;
    std::vector<eng::Ref<eng::GameObject>> HitByCarEnemy;

    eng::Routine StarGame();
    void GiveVIPAccess();
    void GiveSecondChance();
    // The 18-hour gift check's hook; the gift panel is opened by nothing.
    void ActivateVIPGiftPanel() {}

    // The level row index chosen at the last level start (row = level - 1).
    int levelRowIndex() const { return levelRowIndex_; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    int levelRowIndex_ = 0;
};
