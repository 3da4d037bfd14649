#pragma once
// The car that drives the road, as the road and its dressing see it: which piece it takes next
// and whether its level is done or lost. The player's car is one.
#include <cstdint>

#include "engine/core/Component.h"

class RoadDriver : public eng::Component {
  public:
    // Index of the road piece it takes next (pieces passed so far).
    int32_t nextRoad = 0;
    bool LevelComplete = false;
    bool GameOver = false;
};
