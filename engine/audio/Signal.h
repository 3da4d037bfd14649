#pragma once
// A mono sound being made: a buffer of samples with the operations effects are built from
// (levels, envelopes, filters, saturation, echoes, mixing). Operations change the signal in place
// and return it, so a recipe reads as a chain:
//     tone(Waveform::Saw, 220, 0.5f).lowPass(1800).envelope(pluck, 0.1f).gainDb(-6)
#include <cstddef>
#include <vector>

#include "engine/audio/Adsr.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/Clip.h"

namespace eng {

class Signal {
  public:
    Signal() = default;
    explicit Signal(std::vector<float> samples) : s_(std::move(samples)) {}
    static Signal silence(float seconds);
    static size_t samplesFor(float seconds);

    size_t size() const { return s_.size(); }
    bool empty() const { return s_.empty(); }
    float seconds() const { return static_cast<float>(s_.size()) / kSampleRate; }
    float& operator[](size_t i) { return s_[i]; }
    float operator[](size_t i) const { return s_[i]; }
    const std::vector<float>& samples() const { return s_; }
    std::vector<float> take() { return std::move(s_); }

    // Levels.
    Signal& gain(float g);
    Signal& gainDb(float db);
    // Scales so that the loudest sample sits at peakDb (dBFS); silence stays silent.
    Signal& normalize(float peakDb);
    Signal& envelope(const Adsr& e, float held);
    // Exponential fall to 1/e every `seconds`.
    Signal& decay(float seconds);
    Signal& fadeIn(float seconds);
    Signal& fadeOut(float seconds);
    Signal& tremolo(float hz, float depth);

    // Filters.
    Signal& filter(Biquad::Kind kind, float hz, float q = 0.7071f, float gainDb = 0);
    Signal& lowPass(float hz, float q = 0.7071f) { return filter(Biquad::Kind::LowPass, hz, q); }
    Signal& highPass(float hz, float q = 0.7071f) { return filter(Biquad::Kind::HighPass, hz, q); }
    Signal& bandPass(float hz, float q) { return filter(Biquad::Kind::BandPass, hz, q); }
    // The filter's frequency glides exponentially from fromHz to toHz over the signal.
    Signal& sweep(Biquad::Kind kind, float fromHz, float toHz, float q = 0.7071f);
    // Takes out any constant offset (a gentle high-pass near 20 Hz).
    Signal& removeDc();

    // Shaping.
    // Soft saturation: amount 0 leaves the signal as it is; the peak level is kept.
    Signal& drive(float amount);
    // Repeats of the signal every delay seconds, each `feedback` times the last, low-passed a
    // little so they sound further away; the signal grows by the echoes' tail.
    Signal& echo(float delay, float feedback, int repeats, float dampHz = 5000);

    // Combining.
    // Adds other (times level) starting at atSeconds, growing this signal to fit.
    Signal& mix(const Signal& other, float atSeconds = 0, float level = 1);
    // Multiplies sample by sample (ring modulation, or an envelope made as a signal).
    Signal& multiply(const Signal& other);
    Signal& append(const Signal& other, float gapSeconds = 0);
    Signal& resize(float seconds);
    // For a loop of the given length: folds everything past the end back onto the start, so the
    // tails of notes near the end ring on into the next repeat, then cuts to the length.
    Signal& wrapInto(float loopSeconds);
    // For a steady bed (noise, rumble) longer than the loop by fadeSeconds: blends the part past
    // the end into the start with an equal-power crossfade, then cuts to the loop's length, so the
    // repeat has no seam.
    Signal& crossfadeLoop(float loopSeconds, float fadeSeconds);

    // Measures.
    float peak() const;
    float rms() const;
    float mean() const;

    ClipPtr toClip(std::string name, bool loops = false) &&;

  private:
    std::vector<float> s_;
};

}  // namespace eng
