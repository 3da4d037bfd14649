#pragma once
// White noise from a fixed seed. A sound's noise is part of its recipe, not a random draw: it is
// the same on every run and never moves the game's random sequence.
#include <cstdint>

namespace eng {

class Noise {
  public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float next() {
        // xorshift32: tiny, fast and good enough to hear.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

}  // namespace eng
