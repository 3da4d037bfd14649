#pragma once
// A passenger as the car sees it at a stop: whether it is on board, and the walk the stop starts
// (to the car at a pick-up, to its drop point at a drop-off).
#include "engine/core/Component.h"

class Rider : public eng::Component {
  public:
    bool PickedByCar = false;

    virtual void walk() = 0;
    virtual void walkTowardsDropPoint() = 0;
};
