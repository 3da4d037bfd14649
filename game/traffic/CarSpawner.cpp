#include "game/traffic/CarSpawner.h"

#include "engine/core/Remapper.h"
#include "game/car/TargetWalker.h"
#include "game/level/FollowPath.h"
#include "game/traffic/CrossingControl.h"

void CarSpawner::SpawnCar() {}
void CarSpawner::StopSpawning() {}
void CarSpawner::DestroyCars() {}
void CarSpawner::awake() {}
void CarSpawner::start() {}
bool CarSpawner::pathExists() const {
    return false;
}
eng::Routine CarSpawner::SetNightLights() {
    co_return;
}
void CarSpawner::ShowTutorialHint(eng::GameObject&) {}
void CarSpawner::remapRefs(eng::Remapper& r) {
    r(EnemmyCars);
    r(m_pathController);
    r(CarsToSpawn);
    r(CarsSpawned);
    r(EnemyCar);
    r(previousCar);
    r(CC);
    r(EnemyCarsContainer);
    r(Car);
}
