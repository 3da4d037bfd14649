/*
 * Casts three rays from the player's car each frame and beeps when one of them meets a traffic
 * car. RayCastHitCar holds the last car beeped for, which stays silent until another car has taken
 * its place.
 */
#include "game/traffic/EnemyCarDetector.h"

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameSounds.h"

void EnemyCarDetector::awake() {
    layer_mask = eng::physics().layerMask({"EnemyCar"});
}

void EnemyCarDetector::update() {
    if (!activateRayCasting) return;
    const eng::Transform& t = transform();
    const eng::Vec2 origin = t.position().xy();
    const eng::Vec2 up = t.up();
    const eng::Vec2 right = t.right();
    const eng::Physics2D& physics = eng::physics();
    const eng::RaycastHit hits[3] = {
        physics.raycast(origin, up, kAheadLength, layer_mask),
        physics.raycast(origin, -right, kSideLength, layer_mask),
        physics.raycast(origin, right, kSideLength, layer_mask),
    };
    for (const eng::RaycastHit& hit : hits) {
        if (!hit || !hit.gameObject) continue;
        TargetWalker* car = Car.get();
        // No beep sounds once the level is complete or lost; with no player's car linked, hits
        // still beep.
        if (car && (car->LevelComplete || car->GameOver)) continue;
        if (!hit.gameObject->compareTag("EnemyCar") || RayCastHitCar == hit.gameObject) continue;
        GameSounds::Play("Beep", 0.5f);
        RayCastHitCar = hit.gameObject;
    }
}
