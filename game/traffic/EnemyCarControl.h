#pragma once
// Every traffic vehicle, car or train: drives straight along its street, closes up to the
// vehicle ahead at that vehicle's speed, leaves at the destroyer zone and records the crossing
// that sent it when the player's car runs into it. Trains also pick a look, blow the horn, fade
// their rumble with distance and collide only inside the level crossing.
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eng {
class AudioSource;
class Rigidbody2D;
class Transform;
}  // namespace eng
class CarSpawner;
class TrainSpwaner;
class TargetWalker;

class EnemyCarControl : public eng::Cloneable<EnemyCarControl> {
  public:
    float speed = 5;
    float FixedSpeed = 5;
    eng::Vec2 directionVector{0, 1};
    bool hitByCar = false;
    bool followPath = false;
    // Made for a path spawner's pool: at the far end it is put away, not destroyed.
    bool returnsToPool = false;
    bool isTrain = false;
    std::vector<eng::Sprite> TrainSprite = std::vector<eng::Sprite>(2);
    eng::Ref<eng::AudioSource> ASTrain;
    eng::ClipPtr TrainHorn;

    // The vehicle released just before this one by the same spawner, and its behaviour.
    eng::Ref<eng::GameObject> PreviousCar;
    eng::Ref<EnemyCarControl> PreviousCarControl;

    eng::Ref<CarSpawner> CS;
    eng::Ref<TrainSpwaner> TS;
    eng::Ref<TargetWalker> Car;

    eng::Ref<eng::Rigidbody2D> rb;
    eng::Transform* thisCar = nullptr;

    void SetPreviousCar(eng::GameObject* previousCar);
    void BlowHorn();

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(const eng::TriggerContact& c) override;
    void onCollisionEnter(const eng::CollisionContact& c) override;
};
