#pragma once
// One end of a cross street: while its crossing is active, releases traffic cars at random
// intervals, from a rotation of car models that grows with the level; straight-driving cars are
// pooled and reused, path-following cars are made anew each time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class CrossingControl;
class FollowPath;
class TargetWalker;

class CarSpawner : public eng::Cloneable<CarSpawner> {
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

    // Releases one car now and schedules the next release.
    void SpawnCar();
    // Cancels the scheduled releases; cars on the street drive on.
    void StopSpawning();
    // Cancels the releases and destroys every car this spawner made (the pool stays listed).
    void DestroyCars();

    void awake() override;
    void start() override;

  private:
    bool pathExists() const;
    // The car stands in a queue reaching back to the spawner.
    bool standingNear(const eng::GameObject* car) const;
    eng::Routine SetNightLights();
    void ShowTutorialHint(eng::GameObject& car);
};
