#pragma once
// Handles of a path node given as offsets instead of child objects: `handler1` (incoming) and
// `handler2` (outgoing) are taken relative to the position of the FollowPath's own object.
#include "engine/core/Component.h"

class NodePath : public eng::Cloneable<NodePath> {
  public:
    eng::Vec3 handler1;
    eng::Vec3 handler2;
};
