#pragma once
// The car's engine tone, made from revs and a pitch factor. A four-stroke cycle (two crank
// turns, four firings) is read from a band-limited wave table at revs / 120 × pitch cycles a
// second, so the firing note is revs / 30 × pitch; exhaust rasp (noise pulsed by the firings) and
// a low-pass that opens with the revs make it brighter as it winds up. Revs, pitch and volume
// glide to their targets, so per-frame changes never click.
//
// Not thread-safe: one thread sets and renders (the audio callback, or a tool rendering offline).
#include <cstddef>

#include "engine/audio/Biquad.h"
#include "engine/audio/Clip.h"
#include "engine/audio/Noise.h"

namespace eng {

class EngineSynth {
  public:
    // The revs the tone is voiced for: at idleRpm it is dark and soft, at maxRpm bright and loud.
    float idleRpm = 900;
    float maxRpm = 7000;
    // Seconds the revs, pitch and volume take to cover about two thirds of a change.
    float glide = 0.05f;

    EngineSynth();

    // Targets for the following samples.
    void set(int rpm, float pitch, float volume);
    // Jumps to the targets at once (a fresh tone, or a tool starting mid-way).
    void snap();
    // Writes frames samples of the tone.
    void render(float* out, size_t frames);

    // The firing frequency reached so far (after the glide), in Hz.
    float firingHz() const;
    bool silent() const { return volume_ < 1e-4f && targetVolume_ == 0; }

  private:
    void updateFilter();

    float targetRpm_ = 900, targetPitch_ = 1, targetVolume_ = 0;
    float rpm_ = 900, pitch_ = 1, volume_ = 0;
    double cycle_ = 0;  // position in the four-stroke cycle, [0, 1)
    Biquad tone_, body_, rasp_, lowCut_;
    Noise noise_{0x5eed1234u};
    size_t sinceFilter_ = 0;
    float dcIn_ = 0, dcOut_ = 0;  // DC blocker: the saturation is lopsided
};

}  // namespace eng
