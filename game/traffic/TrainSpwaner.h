#pragma once
// The train spawner of a level crossing: while its segment is active, sends trains across the
// road at random intervals from a pool of two train objects.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CrossingControl;
class TargetWalker;

class TrainSpwaner : public eng::Cloneable<TrainSpwaner> {
  public:
    eng::Ref<eng::GameObject> train;  // template
    float spawnRateMin = 4;
    float SpawnRateMax = 7;
    float SpawnRate = 0;
    float MinCarSpeed = 4;
    float MaxCarSpeed = 6;
    // Where trains enter from: -90, 0, 90 or 180.
    int32_t rotation = 90;
    int32_t spawnRange = 2;
    int32_t spawnCounter = 0;
    std::vector<eng::Ref<eng::GameObject>> Trains;
    eng::Ref<eng::GameObject> newtrain;

    eng::Ref<TargetWalker> Car;
    eng::Ref<CrossingControl> CC;
    eng::Ref<eng::GameObject> EnemyCarsContainer;

    void SpawnTrain();
    void StopSpawnTrain();
    // Stops the trains and destroys those made (the second chance).
    void DestroyTrains();

    void awake() override;
};
