#pragma once
// Turns its object clockwise about its own z axis at rotateAngle degrees a second.
#include <cstdint>

#include "engine/core/Component.h"

class RotateUtil : public eng::Cloneable<RotateUtil> {
  public:
    int32_t rotateAngle = 100;

    void update() override;
};
