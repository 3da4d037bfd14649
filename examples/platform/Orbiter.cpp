/*
 * Places the object from the world clock and the centre that start() records, so no step error
 * builds up.
 */
#include "examples/platform/Orbiter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace demo {

void Orbiter::start() {
    centre_ = transform().position().xy();
}

void Orbiter::update() {
    float t = static_cast<float>(gameObject().world().clock().time) * 2 * eng::kPi / period;
    eng::Vec2 p = centre_ + eng::Vec2{radius.x * std::sin(t), radius.y * std::sin(2 * t) * 0.5f};
    // The derivative of p without its constant factor, since only its direction matters.
    eng::Vec2 v{radius.x * std::cos(t), radius.y * std::cos(2 * t)};
    transform().setPosition(p);
    // Heading along +y gives 90 - 90 = 0, so the unrotated picture must point up.
    if (v.sqrLength() > 1e-6f) transform().setRotation(std::atan2(v.y, v.x) * eng::kRad2Deg - 90);
}

}  // namespace demo
