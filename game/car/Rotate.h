#pragma once
// Spins its object about the vertical (y) axis at 100 degrees a second. The world is flat, so the
// turn shows as the picture narrowing and widening (its x scale follows the cosine).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public eng::Cloneable<Rotate> {
  public:
    static constexpr float kDegreesPerSecond = 100;

    // Rotation angles (x, y, z) in degrees, taken on the first frame.
    eng::Vec3 angles;

    void start() override;
    void update() override;

  private:
    eng::Vec2 baseScale_{1, 1};
    void apply();
};
