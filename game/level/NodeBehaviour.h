#pragma once
// Optional tuning on a path node; on its first frame it registers with its path. Nothing else
// reads its values.
#include <cstdint>

#include "engine/core/Component.h"

class FollowPath;

class NodeBehaviour : public eng::Cloneable<NodeBehaviour> {
  public:
    eng::Ref<FollowPath> path;
    int32_t node = 0;
    float waitTime = 0;
    float speed = 0;

    void start() override;
};
