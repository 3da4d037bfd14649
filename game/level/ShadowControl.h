#pragma once
// A car's shadow that moves around the car with its rotation, on a square turned on its corner.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ShadowControl : public eng::Cloneable<ShadowControl> {
  public:
    eng::Ref<eng::GameObject> CarShadow;
    float shadowMagnitude = 0.25f;
    float Slope = 0;
    float CarRotation = 0;
    float mulitplier = 1;
    float CarRotationAbs = 0;
    float ShadowXPosition = 0;
    float shadowYPosition = 0;

    void start() override;
    void update() override;

    // The shadow's offset for a rotation in degrees (kept between calls, as update keeps them).
    void placeFor(float degrees);
};
