#pragma once
// A crossing placed along the road: owns the car spawners on its cross streets, or the train
// spawner of a level crossing, and starts, stops and clears their traffic as one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/RoadCrossing.h"

class CarSpawner;
class TrainSpwaner;

class CrossingControl : public eng::Cloneable<CrossingControl, RoadCrossing> {
  public:
    // The crossing's warning sign.
    eng::Ref<eng::GameObject> Sign;
    std::vector<eng::Ref<CarSpawner>> CarSpawners = std::vector<eng::Ref<CarSpawner>>(1);
    // Present only on level crossings.
    eng::Ref<TrainSpwaner> TS;

    // Hands every spawner this crossing, the container for the vehicles it makes and the
    // player's car.
    void setCrossingParameters(const eng::Ref<eng::GameObject>& EnemyCarsContainer,
                               const eng::Ref<RoadDriver>& Car) override;
    // Turns the warning sign (only the sign) to `rotation` degrees.
    void setRotationAndPosition(float rotation) override;
    void StartSpawningCar() override;
    void StopSpawningCar() override;
    // Stops the releases and destroys every vehicle this crossing made (the second chance).
    void destoryTheCrossingCar();
};
