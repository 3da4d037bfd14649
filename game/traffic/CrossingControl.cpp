#include "game/traffic/CrossingControl.h"

#include "engine/core/Remapper.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/TrainSpwaner.h"

void CrossingControl::setCrossingParameters(const eng::Ref<eng::GameObject>&,
                                            const eng::Ref<TargetWalker>&) {}
void CrossingControl::setRotationAndPosition(float) {}
void CrossingControl::StartSpawningCar() {}
void CrossingControl::StopSpawningCar() {}
void CrossingControl::destoryTheCrossingCar() {}
void CrossingControl::remapRefs(eng::Remapper& r) {
    r(Sign);
    r(CarSpawners);
    r(TS);
}
