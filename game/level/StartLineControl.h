#pragma once
// The start line: fades away with its text when the car drives over it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StartLineControl : public eng::Cloneable<StartLineControl> {
  public:
    float TimeToAnimate = 0.5f;
    eng::Ref<eng::GameObject> FadeObject;

    void update() override;
    void onTriggerEnter(const eng::TriggerContact& contact) override;

  private:
    bool faded_ = false;
};
