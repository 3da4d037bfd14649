#include "game/traffic/TrainSpwaner.h"

#include "engine/core/Remapper.h"
#include "game/car/TargetWalker.h"
#include "game/traffic/CrossingControl.h"

void TrainSpwaner::SpawnTrain() {}
void TrainSpwaner::StopSpawnTrain() {}
void TrainSpwaner::DestroyTrains() {}
void TrainSpwaner::awake() {}
void TrainSpwaner::remapRefs(eng::Remapper& r) {
    r(train);
    r(Trains);
    r(newtrain);
    r(Car);
    r(CC);
    r(EnemyCarsContainer);
}
