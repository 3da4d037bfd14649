#include "game/traffic/EnemyCarFollowScript.h"

#include "engine/core/Remapper.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/FollowPath.h"

void EnemyCarFollowScript::start() {}
void EnemyCarFollowScript::fixedUpdate() {}
void EnemyCarFollowScript::remapRefs(eng::Remapper& r) {
    r(pathController);
    r(rb);
}
