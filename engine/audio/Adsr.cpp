/*
 * Computes the envelope's level directly from the time and the hold length, keeping no state
 * between calls.
 */
#include "engine/audio/Adsr.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
float fall(float x, float curve) {
    x = std::clamp(x, 0.0f, 1.0f);
    return curve == 1.0f ? 1.0f - x : std::pow(1.0f - x, curve);
}

float heldLevel(const Adsr& e, float t) {
    if (t < 0) return 0;
    // Zero attack skips this division.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return e.sustain + (1.0f - e.sustain) * fall(t / e.decay, e.curve);
    return e.sustain;
}
}  // namespace

float Adsr::level(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return heldLevel(*this, t);
    // An early release falls from the level reached: attack 0.1 and held 0.05 give 0.5.
    float from = heldLevel(*this, held);
    if (release <= 0) return 0;
    return from * fall((t - held) / release, curve);
}

}  // namespace eng
