/*
 * Turns the object by frame time, so its speed doesn't depend on the frame rate, and can blend its
 * sprite's colour from the world clock.
 */
#include "examples/platform/Spinner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace demo {

void Spinner::update() {
    auto& w = gameObject().world();
    transform().rotate(degreesPerSecond * w.clock().deltaTime);
    if (!pulse) return;
    if (auto* sr = gameObject().getComponent<eng::SpriteRenderer>()) {
        // Maps sine to 0..1: -1 gives `from`, 1 gives `to`.
        float t = 0.5f + 0.5f * std::sin(static_cast<float>(w.clock().time) * 2.0f);
        sr->color = eng::Color::lerp(from, to, t);
    }
}

}  // namespace demo
