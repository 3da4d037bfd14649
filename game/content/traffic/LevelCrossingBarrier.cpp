/*
 * Each update decides whether the barriers are down, from the time since the last spawn or from
 * where active trains are, then swings the arms and blinks the lamps to match. Arms start open and
 * lamps dark.
 */
#include "game/content/traffic/LevelCrossingBarrier.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"
#include "game/traffic/TrainSpwaner.h"

void LevelCrossingBarrier::start() {
    for (size_t i = 0; i < arms.size(); ++i)
        if (arms[i] && i < openAngle.size()) arms[i]->transform().setLocalRotation(openAngle[i]);
    for (auto& l : lamps)
        if (l) l->setActive(false);
}

bool LevelCrossingBarrier::trainOnRoad() const {
    if (!TS) return false;
    const eng::Vec2 centre = transform().position().xy();
    for (const auto& t : TS->Trains) {
        if (!t || !t->activeInHierarchy()) continue;
        // The train's root is its nose; the body trails behind along its up axis.
        const eng::Vec2 up = t->transform().up();
        const float h = eng::Vec2::dot(up, trackDir) >= 0 ? 1.0f : -1.0f;
        const float nose = eng::Vec2::dot(t->transform().position().xy() - centre, trackDir);
        // With h = 1, a nose at 5 and a length of 12.4 put the tail at -7.4, so the train still
        // spans the road.
        const float tail = nose - h * trainLength;
        const float lo = std::fmin(nose, tail), hi = std::fmax(nose, tail);
        // A train heading for the road counts at any distance; once past, only while its body
        // overlaps.
        const bool approaching = h > 0 ? nose < -clearance : nose > clearance;
        if (approaching || (hi >= -clearance && lo <= clearance)) return true;
    }
    return false;
}

void LevelCrossingBarrier::update() {
    const float dt = gameObject().world().clock().deltaTime;
    if (TS && TS->spawnCounter != seenCounter_) {
        seenCounter_ = TS->spawnCounter;
        sinceSpawn_ = 0;
    } else {
        sinceSpawn_ += dt;
    }
    // The next train is due SpawnRate seconds after the last one was sent; a stopped spawner
    // sends none.
    const bool scheduled =
        TS && TS->isActiveAndEnabled() && TS->spawnCounter > 0 && eng::isInvoking(TS.get());
    // With a SpawnRate of 7 this holds from 5.5 seconds until the counter changes and restarts the
    // timer.
    const bool due = scheduled && sinceSpawn_ >= TS->SpawnRate - kWarning;
    down_ = due || trainOnRoad();

    for (size_t i = 0; i < arms.size(); ++i) {
        if (!arms[i] || i >= openAngle.size() || i >= closedAngle.size()) continue;
        eng::Transform& t = arms[i]->transform();
        const float target = down_ ? closedAngle[i] : openAngle[i];
        // The signed difference picks the swing direction; the last step lands exactly on the
        // target instead of overshooting.
        const float delta = eng::deltaAngle(t.localRotation(), target);
        const float step = kSwingSpeed * dt;
        t.setLocalRotation(
            std::fabs(delta) <= step ? target : t.localRotation() + (delta > 0 ? step : -step));
    }
    // Resetting to zero makes even-numbered lamps light first at each closing.
    blink_ = down_ ? blink_ + dt : 0;
    const bool first = std::fmod(blink_, kBlinkPeriod * 2) < kBlinkPeriod;
    for (size_t i = 0; i < lamps.size(); ++i)
        if (lamps[i]) lamps[i]->setActive(down_ && ((i % 2 == 0) == first));
}
