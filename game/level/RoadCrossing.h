#pragma once
// A crossing as the road builder files it by road segment: handed the container for its vehicles
// and the car that drives the road, its sign turned to the road, then told when its segment's
// traffic starts and stops.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/RoadDriver.h"

class RoadCrossing : public eng::Component {
  public:
    virtual void setCrossingParameters(const eng::Ref<eng::GameObject>& EnemyCarsContainer,
                                       const eng::Ref<RoadDriver>& Car) = 0;
    // Turns the warning sign (only the sign) to `rotation` degrees.
    virtual void setRotationAndPosition(float rotation) = 0;
    virtual void StartSpawningCar() = 0;
    virtual void StopSpawningCar() = 0;
};
