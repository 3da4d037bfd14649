#include "game/traffic/EnemyCarDetector.h"

#include "engine/core/Remapper.h"
#include "game/car/TargetWalker.h"

void EnemyCarDetector::awake() {}
void EnemyCarDetector::update() {}
void EnemyCarDetector::remapRefs(eng::Remapper& r) {
    r(RayCastHitCar);
    r(Car);
}
