#pragma once
// A second-order filter (the usual cookbook shapes). Coefficients may be changed while running;
// small steps from sample to sample sweep the filter without clicks.
#include "engine/audio/Clip.h"

namespace eng {

class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Kind kind, float hz, float q = 0.7071f, float gainDb = 0, int rate = kSampleRate) {
        set(kind, hz, q, gainDb, rate);
    }
    void set(Kind kind, float hz, float q = 0.7071f, float gainDb = 0, int rate = kSampleRate);
    float process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void reset() { z1_ = z2_ = 0; }

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

}  // namespace eng
