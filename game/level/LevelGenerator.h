#pragma once
// The level layout table of a game scene: the 60 layouts, and the choice of one for a level
// number, which it stores as the current level and hands to the road builder.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class RoadMapDrawer;

class LevelGenerator : public eng::Cloneable<LevelGenerator> {
  public:
    // Reads content/layouts.json; a table that cannot be read stays empty (and says so once).
    LevelGenerator();

    std::vector<std::vector<int32_t>> RoadTypes;  // 120 lists, two per level
    std::vector<int32_t> RoadType;                // the level being built, copied
    std::vector<int32_t> crossingIndex;
    int32_t LevelNumber = 0;
    eng::Ref<RoadMapDrawer> GR;

    // Stores "CurrentLevel", copies the level's lists and has the road builder lay it.
    void generateRoadMap(int32_t currentLevel);
};
