#pragma once
// A phase-continuous oscillator: the frequency may change every sample without a jump in the
// output. Square and saw are band-limited (polyBLEP) so high notes do not alias into hiss.
#include "engine/audio/Clip.h"
#include "engine/audio/Waveform.h"

namespace eng {

class Oscillator {
  public:
    explicit Oscillator(Waveform wave = Waveform::Sine, float pulseWidth = 0.5f,
                        double startPhase = 0.0)
        : wave_(wave), width_(pulseWidth), phase_(startPhase) {}

    // The next sample at hz; the phase then advances by hz / rate.
    float next(float hz, int rate = kSampleRate);
    double phase() const { return phase_; }

  private:
    Waveform wave_;
    float width_;
    double phase_;
};

}  // namespace eng
