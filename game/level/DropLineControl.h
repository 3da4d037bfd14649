#pragma once
// A drop line: where a passenger is let out, with a shade, the platform they step onto and the
// path joining it to the building.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class IndexControl;

class DropLineControl : public eng::Cloneable<DropLineControl> {
  public:
    std::vector<eng::Sprite> shadeSprites = std::vector<eng::Sprite>(4);
    eng::Ref<eng::GameObject> Shade;
    eng::Ref<eng::GameObject> Platfrom;
    eng::Ref<eng::GameObject> DropPoint;
    eng::Ref<eng::GameObject> joiningPath;
    eng::Ref<IndexControl> IG;
    int32_t IndexNumber = 0;

    // A random shade picture; the platform on one side of the line or the other.
    void awake() override;
    void setIndex(const eng::Sprite& sprite);
    // The last drop line shows only the destination.
    void SpawnLastPosition();
};
