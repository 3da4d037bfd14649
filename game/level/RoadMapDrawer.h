#pragma once
// What the layout table hands a level to: the road builder, which lays the whole road from the
// table's copies of the level's lists in one call.
#include "engine/core/Component.h"

class RoadMapDrawer : public eng::Component {
  public:
    virtual void DrawRoad() = 0;
};
