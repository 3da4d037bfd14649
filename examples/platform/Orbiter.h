#pragma once
// Moves its object along a figure of eight around where it started, facing the way it goes:
// something for a trail to follow.
#include "engine/core/Component.h"

namespace demo {

class Orbiter : public eng::Cloneable<Orbiter> {
  public:
    eng::Vec2 radius{2.5f, 2.0f};
    float period = 4;  // seconds per loop
    void start() override;
    void update() override;

  private:
    eng::Vec2 centre_{};
};

}  // namespace demo
