/*
 * Passes each call from the road on to the crossing's traffic sources. When a train spawner is
 * set, starting, stopping and clearing go to it alone; otherwise they go to each car spawner that
 * is set. The parameters have to be handed over before the first start, because new vehicles are
 * placed under the container they carry.
 */
#include "game/traffic/CrossingControl.h"

#include "game/car/TargetWalker.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/TrainSpwaner.h"

void CrossingControl::setCrossingParameters(const eng::Ref<eng::GameObject>& EnemyCarsContainer,
                                            const eng::Ref<RoadDriver>& driver) {
    // The road is driven by the player's car; its traffic watches that car.
    const eng::Ref<TargetWalker> Car = dynamic_cast<TargetWalker*>(driver.get());
    for (auto& s : CarSpawners) {
        if (!s) continue;
        // The link back lets a vehicle that hits the player's car name this crossing, through its
        // spawner, as the place of the crash.
        s->CC = this;
        s->EnemyCarsContainer = EnemyCarsContainer;
        s->Car = Car;
    }
    if (TS) {
        TS->CC = this;
        TS->EnemyCarsContainer = EnemyCarsContainer;
        TS->Car = Car;
    }
}

void CrossingControl::setRotationAndPosition(float rotation) {
    if (Sign) Sign->transform().setLocalRotation(rotation);
}

void CrossingControl::StartSpawningCar() {
    if (TS) {
        // A crossing started twice keeps one schedule, not two running side by side.
        TS->StopSpawnTrain();
        TS->SpawnTrain();
        return;
    }
    for (auto& s : CarSpawners) {
        if (!s) continue;
        s->StopSpawning();
        s->SpawnCar();
    }
}

void CrossingControl::StopSpawningCar() {
    if (TS) {
        TS->StopSpawnTrain();
        return;
    }
    for (auto& s : CarSpawners)
        if (s) s->StopSpawning();
}

void CrossingControl::destoryTheCrossingCar() {
    if (TS) {
        TS->DestroyTrains();
        return;
    }
    for (auto& s : CarSpawners)
        if (s) s->DestroyCars();
}
