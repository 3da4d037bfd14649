/*
 * Generates the raw signals that recipes then shape: pitched tones, two-operator FM, noise and
 * chords. Each source fills a buffer sample by sample and hands it over as a Signal. Tones and FM
 * ask the Sweep for the pitch at their progress from 0 to 1, and chords are mixed from tones.
 */
#include "engine/audio/Synth.h"

#include <cmath>
#include <numbers>

#include "engine/audio/Noise.h"
#include "engine/audio/Oscillator.h"

namespace eng::synth {

float Sweep::at(float progress) const {
    if (from == to) return from;
    // From 220 to 880 Hz, halfway is 440 here and 550 on the linear path. A ratio needs positive
    // ends, so other sweeps go linearly.
    if (exponential && from > 0 && to > 0) return from * std::pow(to / from, progress);
    return from + (to - from) * progress;
}

float noteHz(float midi) {
    // Twelve notes double the frequency: note 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

Signal tone(Waveform wave, Sweep hz, float seconds, const ToneShape& shape) {
    size_t n = Signal::samplesFor(seconds);
    std::vector<float> out(n);
    Oscillator osc(wave, shape.pulseWidth);
    Oscillator lfo(Waveform::Sine);
    for (size_t i = 0; i < n; ++i) {
        // Progress reaches exactly 1 on the last sample; a single sample stays at 0 and avoids
        // dividing by zero.
        float p = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        float f = hz.at(p);
        if (shape.vibratoHz > 0 && shape.vibratoCents > 0) {
            float t = static_cast<float>(i) / kSampleRate;
            // The depth grows linearly from nothing at the start to full at vibratoDelay.
            float grow = shape.vibratoDelay > 0 ? std::min(1.0f, t / shape.vibratoDelay) : 1.0f;
            // 1200 cents make an octave, so a depth of 50 takes 440 Hz up to about 453 at the
            // peak.
            f *= std::exp2(grow * shape.vibratoCents / 1200.0f * lfo.next(shape.vibratoHz));
        }
        out[i] = osc.next(f);
    }
    return Signal(std::move(out));
}

Signal fm(Sweep hz, float ratio, float index, float indexDecay, float seconds) {
    size_t n = Signal::samplesFor(seconds);
    std::vector<float> out(n);
    double carrier = 0, modulator = 0;
    double k = indexDecay > 0 ? std::exp(-1.0 / (indexDecay * kSampleRate)) : 1.0;
    double depth = index;
    const double twoPi = 2.0 * std::numbers::pi;
    for (size_t i = 0; i < n; ++i) {
        float p = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        double f = hz.at(p);
        out[i] =
            static_cast<float>(std::sin(twoPi * carrier + depth * std::sin(twoPi * modulator)));
        carrier += f / kSampleRate;
        modulator += f * ratio / kSampleRate;
        // Phases are counted in cycles, so dropping whole ones leaves the sines unchanged and
        // keeps the numbers small and precise.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        depth *= k;
    }
    return Signal(std::move(out));
}

Signal noise(float seconds, uint32_t seed) {
    size_t n = Signal::samplesFor(seconds);
    std::vector<float> out(n);
    Noise gen(seed);
    for (float& x : out) x = gen.next();
    return Signal(std::move(out));
}

Signal chord(Waveform wave, std::initializer_list<float> hz, float seconds,
             const ToneShape& shape) {
    Signal sum = Signal::silence(seconds);
    if (hz.size() == 0) return sum;
    for (float f : hz) sum.mix(tone(wave, f, seconds, shape));
    // Dividing by the number of tones stops the sum from growing with the chord: three tones count
    // a third each.
    return sum.gain(1.0f / static_cast<float>(hz.size()));
}

}  // namespace eng::synth
