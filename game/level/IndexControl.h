#pragma once
// A passenger's marker at a pick-up or drop line: where they wait or walk to.
#include <cstdint>

#include "engine/core/Component.h"

class IndexControl : public eng::Cloneable<IndexControl> {
  public:
    bool right = false;   // the marker lies on the right of the road
    bool middle = false;  // the marker lies in the middle of the road
    int32_t IndexNumber = 0;
};
