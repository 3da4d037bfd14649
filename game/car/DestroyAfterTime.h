#pragma once
// Removes its object a while after it is switched on (effects that play once), or only
// switches it off when the object is a pooled copy kept to be shown again.
#include "engine/core/Component.h"

class DestroyAfterTime : public eng::Cloneable<DestroyAfterTime> {
  public:
    float duration = 5;
    bool switchOffOnly = false;

    void onEnable() override;
    void onDisable() override;
};
