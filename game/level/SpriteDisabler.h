#pragma once
// A bouncing hint sprite; with disableOnColllide it is shown and bursts when the car touches it.
#include "engine/core/Component.h"

class SpriteDisabler : public eng::Cloneable<SpriteDisabler> {
  public:
    bool disableOnColllide = false;
    bool UpdownAnimationX = false;
    bool UpdownAnimationY = false;

    void start() override;
    void onTriggerEnter(const eng::TriggerContact& contact) override;
};
