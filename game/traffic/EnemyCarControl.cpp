/*
 * Drives one traffic vehicle and reacts to the zones and cars it touches. start takes the heading
 * and the cruising speed from the rotation and speed it finds; each physics step then picks a
 * speed and writes it to the body as a velocity. A hit by the player's car sets hitByCar, which
 * holds the speed at zero, and the vehicles behind read that zero through PreviousCarControl.
 * Path-following cars get no speed or velocity here, as EnemyCarFollowScript moves them.
 */
#include "game/traffic/EnemyCarControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Scheduler.h"
#include "game/car/TargetWalker.h"
#include "game/control/SoundSwitches.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/EnemyCarFollowScript.h"
#include "game/traffic/LevelControl.h"
#include "game/traffic/TrainSpwaner.h"

namespace {

// Measured between the two vehicles' positions, not between their bumpers.
constexpr float kFollowDistance = 2.5f;
constexpr float kRumbleDistance = 13;
constexpr float kRumbleVolume = 0.75f;
constexpr float kRumbleFade = 0.5f;  // volume per second
constexpr float kHornDelay = 0.75f;

// The unit direction a vehicle turned by `degrees` drives in: its own up axis, exact on the four
// street headings.
eng::Vec2 headingOf(float degrees) {
    // Matching the four headings by value avoids the tiny sideways drift that rounding in sine and
    // cosine would give. At -90 degrees the vehicle drives along +x, at 90 along -x.
    const float a = eng::wrapAngle(degrees);
    if (a == -90.0f) return {1, 0};
    if (a == 90.0f) return {-1, 0};
    if (a == 180.0f) return {0, -1};
    if (a == 0.0f) return {0, 1};
    return eng::Vec2{0, 1}.rotated(a);
}

}  // namespace

void EnemyCarControl::awake() {
    rb = gameObject().getComponent<eng::Rigidbody2D>();
    thisCar = &transform();
}

// Runs at each activation, so a reused train draws its look again, blows its horn again and goes
// back to being a trigger, whatever the zones of its last run left it as.
void EnemyCarControl::onEnable() {
    if (!isTrain) return;
    if (auto* sr = gameObject().getComponent<eng::SpriteRenderer>(); sr && TrainSprite.size() >= 2)
        sr->sprite = TrainSprite[eng::rand(0, 2)];
    if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) box->isTrigger = true;
    eng::invoke(
        this, [this] { BlowHorn(); }, kHornDelay);
    if (LevelControl* gm = LevelControl::Current.get()) Car = gm->Car;
}

// The heading is worked out once, so turning the vehicle later does not change the way it drives.
// FixedSpeed keeps the cruising speed because speed itself is overwritten while closing up.
void EnemyCarControl::start() {
    if (!rb) rb = gameObject().getComponent<eng::Rigidbody2D>();
    thisCar = &transform();
    directionVector = headingOf(rb ? rb->rotation() : transform().rotation());
    FixedSpeed = speed;
}

// Null is allowed and leaves the vehicle with nothing ahead, so it cruises.
void EnemyCarControl::SetPreviousCar(eng::GameObject* previousCar) {
    PreviousCar = previousCar;
    PreviousCarControl = previousCar ? previousCar->getComponent<EnemyCarControl>() : nullptr;
}

void EnemyCarControl::BlowHorn() {
    if (ASTrain && TrainHorn) ASTrain->playOneShot(TrainHorn);
}

void EnemyCarControl::fixedUpdate() {
    const float dt = gameObject().world().clock().fixedDeltaTime;
    if (isTrain && ASTrain) {
        if (!SoundSwitches::SoundOn()) {
            ASTrain->volume = 0;
        } else if (TargetWalker* car = Car.get();
                   car && eng::Vec2::distance(thisCar->position().xy(),
                                              car->transform().position().xy()) < kRumbleDistance) {
            ASTrain->volume = kRumbleVolume;
        } else {
            // From full volume the fade takes 0.75 / 0.5 = 1.5 seconds. It also runs when no
            // player's car is known.
            ASTrain->volume = std::max(ASTrain->volume - kRumbleFade * dt, 0.0f);
        }
    }
    if (hitByCar) {
        // A wreck stands where it was hit, and the traffic behind it, closing up at its pace,
        // queues behind it instead of driving into it.
        speed = 0;
    } else if (!followPath) {
        // Close up on the vehicle ahead at its pace; otherwise cruise.
        EnemyCarControl* ahead = PreviousCarControl.get();
        // Copying the speed passes a stop back along a queue: a wreck at 0 gives 0 to the car
        // within 2.5 units, which gives 0 to the next one. When the gap opens again the cruising
        // speed returns.
        if (ahead && PreviousCar &&
            eng::Vec2::distance(thisCar->position().xy(),
                                PreviousCar->transform().position().xy()) < kFollowDistance)
            speed = ahead->speed;
        else
            speed = FixedSpeed;
    }
    if (!hitByCar && !followPath && rb) rb->velocity = directionVector * speed;
}

void EnemyCarControl::onTriggerEnter(const eng::TriggerContact& c) {
    if (c.compareTag("EnemyCarDestroyer")) {
        // A path's car of a pool waits there to be released anew.
        if (followPath && !returnsToPool) gameObject().world().destroy(&gameObject());
        gameObject().setActive(false);
    } else if (c.compareTag("TrainCollisionEnabler")) {
        // A trigger collider passes through others without a collision contact, so the train has
        // to be solid here for onCollisionEnter to see the player's car.
        if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) box->isTrigger = false;
    } else if (c.compareTag("TrainCollisionDisabler")) {
        if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) box->isTrigger = true;
    }
}

void EnemyCarControl::onCollisionEnter(const eng::CollisionContact& c) {
    if (!c.compareTag("Car")) return;
    LevelControl* gm = LevelControl::Current.get();
    if (gm) {
        if (TS)
            gm->DeadCrossing = TS->CC;
        else if (CS)
            gm->DeadCrossing = CS->CC;
    }
    // A path car is moved by its follow script, so clearing speed and velocity alone would leave
    // it driving along its curve.
    if (!isTrain)
        if (auto* follow = gameObject().getComponent<EnemyCarFollowScript>())
            follow->running = false;
    // A further contact with the same wreck still renews the crash record above, but must not list
    // the vehicle in HitByCarEnemy twice.
    if (hitByCar) return;
    hitByCar = true;
    // The vehicle stops where it was hit.
    speed = 0;
    if (rb) rb->velocity = {};
    // Trains are given no vehicle ahead by their spawner, so a later one would not queue behind
    // this wreck.
    if (isTrain && TS) TS->StopSpawnTrain();
    if (gm) gm->HitByCarEnemy.emplace_back(&gameObject());
}
