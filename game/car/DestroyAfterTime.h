#pragma once
// Removes its object a while after it is switched on (effects that play once).
#include "engine/core/Component.h"

class DestroyAfterTime : public eng::Cloneable<DestroyAfterTime> {
  public:
    float duration = 5;

    void onEnable() override;
    void onDisable() override;
};
