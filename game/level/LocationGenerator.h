#pragma once
// Gives every location label of the level (its children) a place name and picture, shuffled
// once per level, on its first frame, which comes after the road builder has made the labels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class LocationGenerator : public eng::Cloneable<LocationGenerator> {
  public:
    std::vector<std::string> Paris_Locations;
    std::vector<int32_t> Location_Index;  // picture of each name in locationSprite
    std::vector<eng::Sprite> locationSprite = std::vector<eng::Sprite>(8);

    void start() override;
};
