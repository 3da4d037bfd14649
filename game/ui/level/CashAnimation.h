#pragma once
// A number label that counts up to a target, quickly at first and slower as it closes in.
#include <cstdint>

#include "engine/core/Component.h"

class CashAnimation : public eng::Cloneable<CashAnimation> {
  public:
    int32_t currentValue = 0;
    int32_t endValue = 0;

    // One frame's count: the new value after dt seconds.
    static int32_t Step(int32_t current, int32_t end, float dt);

    void update() override;
};
