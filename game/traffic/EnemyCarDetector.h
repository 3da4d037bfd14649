#pragma once
// On the player's car: three short rays (ahead, left, right) against the traffic layer; beeps
// once for each traffic car that comes close.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TargetWalker;

class EnemyCarDetector : public eng::Cloneable<EnemyCarDetector> {
  public:
    eng::Ref<eng::GameObject> RayCastHitCar;
    bool activateRayCasting = true;
    eng::Ref<TargetWalker> Car;
    uint32_t layer_mask = 0;

    static constexpr float kAheadLength = 1.5f;
    static constexpr float kSideLength = 1.0f;

    void awake() override;
    void update() override;
};
