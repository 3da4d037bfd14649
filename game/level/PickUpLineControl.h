#pragma once
// A pick-up line: where a passenger waits beside the road and the car must stop.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class IndexControl;

class PickUpLineControl : public eng::Cloneable<PickUpLineControl> {
  public:
    eng::Ref<IndexControl> IC;
    int32_t IndexNumber = 0;

    // Numbers the waiting marker and shows the building on "Platform (1)".
    void setIndex(const eng::Sprite& sprite);
};
