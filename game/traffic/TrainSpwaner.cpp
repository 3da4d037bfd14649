/*
 * Sends trains through a level crossing from a small pool. SpawnTrain makes a new train in its
 * first calls and then takes the pool's slots in turn, places the train, activates it and
 * schedules its own next call. spawnCounter is not reset by a stop, so a restart goes on with the
 * next slot.
 */
#include "game/traffic/TrainSpwaner.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Scheduler.h"
#include "game/car/TargetWalker.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"

namespace {
constexpr float kEntryDistance = 6;  // trains appear this far along the track from the spawner
constexpr int32_t kPoolSize = 2;
}  // namespace

void TrainSpwaner::awake() {
    spawnRange = kPoolSize;
}

void TrainSpwaner::SpawnTrain() {
    eng::World& world = gameObject().world();
    eng::GameObject* t = nullptr;
    if (spawnCounter < spawnRange) {
        if (train) {
            t = world.instantiate(*train, EnemyCarsContainer.get());
            Trains.emplace_back(t);
        }
    } else if (spawnRange > 0) {
        // With a pool of 2, counts 0 and 1 make the trains, count 2 takes slot 0 and count 3 slot
        // 1.
        const size_t slot = static_cast<size_t>(spawnCounter % spawnRange);
        t = slot < Trains.size() ? Trains[slot].get() : nullptr;
        if (!t && train) {
            // The train was destroyed (a second chance clears the crossing): make it again.
            t = world.instantiate(*train, EnemyCarsContainer.get());
            if (slot < Trains.size()) Trains[slot] = t;
        }
    }
    if (t) {
        newtrain = t;
        EnemyCarControl* control = t->getComponent<EnemyCarControl>();
        if (control) control->speed = eng::rand(MinCarSpeed, MaxCarSpeed);
        const eng::Vec3 at = transform().position();
        eng::Vec3 place = at + eng::Vec3{kEntryDistance, 0, 0};
        // The train is set down behind the spawner as seen along its heading: at -90 it drives
        // along +x, so it starts 6 units to the left and passes the spawner.
        switch (rotation) {
            case -90:
                place = at - eng::Vec3{kEntryDistance, 0, 0};
                break;
            case 0:
                place = at - eng::Vec3{0, kEntryDistance, 0};
                break;
            case 90:
                place = at + eng::Vec3{kEntryDistance, 0, 0};
                break;
            case 180:
                place = at + eng::Vec3{0, kEntryDistance, 0};
                break;
            default:
                break;
        }
        t->transform().setPosition(place);
        t->transform().setRotation(transform().rotation());
        if (control) control->TS = this;
        // Activation comes last so that a reused train appears at its entry point and not where it
        // was put away.
        t->setActive(true);
    }
    // Counting and scheduling happen even when no train came out, so an empty turn does not end
    // the chain.
    ++spawnCounter;
    SpawnRate = eng::rand(spawnRateMin, SpawnRateMax);
    eng::invoke(
        this, [this] { SpawnTrain(); }, SpawnRate);
}

void TrainSpwaner::StopSpawnTrain() {
    eng::cancelInvoke(this);
}

void TrainSpwaner::DestroyTrains() {
    StopSpawnTrain();
    eng::World& world = gameObject().world();
    // The list keeps its length, because spawnCounter goes on counting and still picks slots by
    // number.
    for (auto& t : Trains)
        if (t) world.destroy(t.get());
}
