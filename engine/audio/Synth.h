#pragma once
// Sound sources the effects and the music start from: tones with pitch sweeps and vibrato,
// two-operator FM (bells, keys, metal), noise and chords.
#include <cstdint>
#include <initializer_list>

#include "engine/audio/Signal.h"
#include "engine/audio/Waveform.h"

namespace eng::synth {

// A frequency that glides from `from` to `to` over the tone (exponentially: equal musical steps
// in equal times; or linearly).
struct Sweep {
    float from = 440;
    float to = 440;
    bool exponential = true;
    Sweep(float hz) : from(hz), to(hz) {}  // NOLINT: a fixed pitch reads as a number
    Sweep(float f, float t, bool exp = true) : from(f), to(t), exponential(exp) {}
    float at(float progress) const;
};

struct ToneShape {
    float pulseWidth = 0.5f;  // squares only
    float vibratoHz = 0;
    float vibratoCents = 0;  // depth of the vibrato either way
    float vibratoDelay = 0;  // seconds before the vibrato starts to grow in
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midi);

Signal tone(Waveform wave, Sweep hz, float seconds, const ToneShape& shape = {});
// A carrier at hz whose phase is moved by a modulator at hz * ratio; the modulation depth starts
// at `index` and falls to 1/e every indexDecay seconds (0: stays), so the tone starts bright and
// mellows, as struck things do. Non-integer ratios give bells and metal.
Signal fm(Sweep hz, float ratio, float index, float indexDecay, float seconds);
Signal noise(float seconds, uint32_t seed = 1);
// Several tones together, each at the same level, the sum scaled to the level of one.
Signal chord(Waveform wave, std::initializer_list<float> hz, float seconds,
             const ToneShape& shape = {});

}  // namespace eng::synth
