#pragma once
// A traffic light: red for 2 s, green for 6 s, starting red, publishing its phase in the shared
// game state (every light writes the same state, so lights made together stay in step).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StreetLight : public eng::Cloneable<StreetLight> {
  public:
    static constexpr float kRedSeconds = 2;
    static constexpr float kGreenSeconds = 6;

    eng::Ref<eng::GameObject> greenLightOn;
    // The red lamp, shown whenever the green one is not.
    eng::Ref<eng::GameObject> redLightOn;

    void SetLightRed();
    void SetLightGreen();

    void start() override;
};
