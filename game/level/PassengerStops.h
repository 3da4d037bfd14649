#pragma once
// Where the level's passengers wait and leave, as the road builder hands them over: the pick-up
// and drop-off lines in road order, then one call to stand the passengers once the road is laid.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PickUpLineControl;
class DropLineControl;

class PassengerStops : public eng::Component {
  public:
    std::vector<eng::Ref<PickUpLineControl>> PickUpPoints;  // road order
    std::vector<eng::Ref<DropLineControl>> DropOffPoints;   // road order

    virtual void SpawnMen() = 0;
};
