#pragma once
// One end of a cross street: while its crossing is active, releases traffic cars at random
// intervals, from a rotation of car models that grows with the level; straight-driving cars are
// pooled and reused, path-following cars come fresh each time. Every car is made in the level's
// first second, before play (FillPool, a few spawners a frame), so that releasing one during
// play makes nothing: a path-following car that reaches the far end goes back to the pool and
// comes out again as a new one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Renderer;
}
class CrossingControl;
class FollowPath;
class TargetWalker;

class CarSpawner final : public eng::Cloneable<CarSpawner> {
  public:
    static constexpr float kPathSpeed = 5;  // a path-following car's speed along its curve
    // Car templates this spawner may use; the last entry is the truck.
    std::vector<eng::Ref<eng::GameObject>> EnemmyCars = std::vector<eng::Ref<eng::GameObject>>(2);
    bool spawnTruck = false;
    bool fixedSpwanRate = false;
    float spawnRateMin = 1.6f;
    float SpawnRateMax = 2.6f;
    float SpawnRate = 0;
    float MinCarSpeed = 4;
    float MaxCarSpeed = 6;
    bool followPath = false;
    eng::Ref<FollowPath> m_pathController;
    bool isFlyOver = false;
    // Under the road: its cars are drawn beneath the road pieces and touch nothing on them.
    bool isUnderpass = false;
    static constexpr int kUnderpassOrder = -2;
    // Whether its cars meet the player's car at all.
    bool meetsTheRoad() const { return !isFlyOver && !isUnderpass; }

    std::vector<eng::Ref<eng::GameObject>> CarsToSpawn;
    int32_t spawnRange = 0;
    std::vector<eng::Ref<eng::GameObject>> CarsSpawned;
    int32_t currentSpawnNumber = 0;
    eng::Ref<eng::GameObject> EnemyCar;
    eng::Ref<eng::GameObject> previousCar;

    eng::Ref<CrossingControl> CC;
    eng::Ref<eng::GameObject> EnemyCarsContainer;
    eng::Ref<TargetWalker> Car;

    // Makes the cars the releases will take, inactive under EnemyCarsContainer: one of each
    // model not yet released, and for a path enough of each to cover the cars on it at once.
    void FillPool();
    // Spawners fill their pools over this many frames from their first.
    static constexpr int kFillFrames = 40;
    // Releases one car now and schedules the next release.
    void SpawnCar();
    // Cancels the scheduled releases; cars on the street drive on.
    void StopSpawning();
    // Cancels the releases and destroys every car this spawner made, released or not (the
    // pool stays listed).
    void DestroyCars();

    void awake() override;
    void start() override;

  private:
    // The pooled car for rotation entry `index` (a free one for a path), or null: the car was
    // destroyed, or every one of the model is out on the path.
    eng::GameObject* takeFromPool(int32_t index);
    // A pooled car made before the night-light pass takes its model's lights as they are now.
    static void TakeTemplateLights(eng::GameObject& car, const eng::GameObject& tpl);
    bool pathExists() const;
    // The car stands in a queue reaching back to the spawner.
    bool standingNear(const eng::GameObject* car) const;
    eng::Routine SetNightLights();
    eng::Routine FillPoolSoon();
    void ShowTutorialHint(eng::GameObject& car);

    std::vector<eng::Ref<eng::GameObject>> pool_;  // model by model, poolPerModel_ of each
    std::vector<eng::Renderer*> drawn_;            // an underpass car's renderers, room kept
    int32_t poolPerModel_ = 0;
};
