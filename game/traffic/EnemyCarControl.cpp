#include "game/traffic/EnemyCarControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Remapper.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/car/TargetWalker.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/TrainSpwaner.h"

void EnemyCarControl::SetPreviousCar(eng::GameObject*) {}
void EnemyCarControl::BlowHorn() {}
void EnemyCarControl::awake() {}
void EnemyCarControl::onEnable() {}
void EnemyCarControl::start() {}
void EnemyCarControl::fixedUpdate() {}
void EnemyCarControl::onTriggerEnter(const eng::TriggerContact&) {}
void EnemyCarControl::onCollisionEnter(const eng::CollisionContact&) {}
void EnemyCarControl::remapRefs(eng::Remapper& r) {
    r(ASTrain);
    r(PreviousCar);
    r(PreviousCarControl);
    r(CS);
    r(TS);
    r(Car);
    r(rb);
}
