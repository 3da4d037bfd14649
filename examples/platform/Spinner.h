#pragma once
// Turns its object at a steady rate and, when `pulse` is set, swings its sprite's colour between
// two colours: the platform scene's way of showing rotation and tint.
#include "engine/core/Component.h"

namespace demo {

class Spinner : public eng::Cloneable<Spinner> {
  public:
    float degreesPerSecond = 45;
    bool pulse = false;
    eng::Color from = eng::Color::white(), to = eng::Color::white();
    void update() override;
};

}  // namespace demo
