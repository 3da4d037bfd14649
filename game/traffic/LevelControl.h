#pragma once
// The level's controller as the world and the screens see it: the player's car and the road
// builder it made, the record of what wrecked the car, the second chance and the gift hook.
// The game scene's controller implements it and names itself the current one at creation.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/car/CrashCauses.h"

class TargetWalker;
class GenerateRoad;
class CrossingControl;
class Pedestrian;
class StreetLight;

class LevelControl : public CrashCauses {
  public:
    // The controller of the running level, while it exists.
    static inline eng::Ref<LevelControl> Current;

    // Made at creation from their templates.
    eng::Ref<TargetWalker> Car;
    eng::Ref<GenerateRoad> RG;
    // What wrecked the car (set by the car and the traffic), cleared by nothing.
    eng::Ref<CrossingControl> DeadCrossing;
    eng::Ref<Pedestrian> PedestrianCrossing;
    eng::Ref<StreetLight> StreetLightCrossing;
    std::vector<eng::Ref<eng::GameObject>> HitByCarEnemy;

    virtual void GiveSecondChance() = 0;
    // The 18-hour gift check's hook; the gift panel is opened by nothing.
    virtual void ActivateVIPGiftPanel() {}

    void carHit(Hazard kind, eng::GameObject& owner) override;

  protected:
    // Names this the current controller and crash record, or stops being them.
    void becomeCurrent();
    void stepDown();
    void remapLevelRefs(eng::Remapper& r);
};
