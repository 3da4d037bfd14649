/*
 * Shapes a mono buffer of samples in place while a sound is being built. Times in seconds become
 * sample counts through samplesFor, and operations return the signal itself, so calls chain and
 * each works on what the one before left. Levels, fades and filters keep the length, while mixing,
 * appending and looping can change it. A chain ends in toClip, which moves the buffer into a
 * shared clip.
 */
#include "engine/audio/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

size_t Signal::samplesFor(float seconds) {
    // Written as a negation so that NaN gives 0 too, just as zero and negative times do.
    if (!(seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

Signal Signal::silence(float seconds) {
    return Signal(std::vector<float>(samplesFor(seconds)));
}

Signal& Signal::gain(float g) {
    for (float& x : s_) x *= g;
    return *this;
}

// Decibels of amplitude: -6 multiplies by 10^(-0.3), about 0.5, and 0 changes nothing.
Signal& Signal::gainDb(float db) {
    return gain(std::pow(10.0f, db / 20.0f));
}

Signal& Signal::normalize(float peakDb) {
    float p = peak();
    // The threshold keeps a zero or vanishing peak from being divided by.
    if (p > 1e-9f) gain(std::pow(10.0f, peakDb / 20.0f) / p);
    return *this;
}

Signal& Signal::envelope(const Adsr& e, float held) {
    for (size_t i = 0; i < s_.size(); ++i)
        s_[i] *= e.level(static_cast<float>(i) / kSampleRate, held);
    return *this;
}

Signal& Signal::decay(float seconds) {
    if (seconds <= 0) return *this;
    // The factor for one sample: multiplied up over seconds * kSampleRate samples it comes to 1/e.
    // The first sample keeps its full level.
    float k = std::exp(-1.0f / (seconds * kSampleRate));
    float g = 1;
    for (float& x : s_) {
        x *= g;
        g *= k;
    }
    return *this;
}

Signal& Signal::fadeIn(float seconds) {
    size_t n = std::min(samplesFor(seconds), s_.size());
    // With n = 4 the factors are 0, 0.25, 0.5 and 0.75, so full level is reached on the first
    // sample after the fade.
    for (size_t i = 0; i < n; ++i) s_[i] *= static_cast<float>(i) / static_cast<float>(n);
    return *this;
}

Signal& Signal::fadeOut(float seconds) {
    size_t n = std::min(samplesFor(seconds), s_.size());
    size_t start = s_.size() - n;
    // Mirrors fadeIn: with n = 4 the factors are 0.75, 0.5, 0.25 and 0, so the last sample is
    // exactly silent.
    for (size_t i = 0; i < n; ++i)
        s_[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
    return *this;
}

Signal& Signal::tremolo(float hz, float depth) {
    for (size_t i = 0; i < s_.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // m swings between 1 and 0, starting at 1; a depth of 0.4 therefore moves the gain between
        // 1 and 0.6.
        float m = 0.5f + 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * hz * t));
        s_[i] *= 1.0f - depth * (1.0f - m);
    }
    return *this;
}

Signal& Signal::filter(Biquad::Kind kind, float hz, float q, float gainDb) {
    Biquad f(kind, hz, q, gainDb);
    for (float& x : s_) x = f.process(x);
    return *this;
}

Signal& Signal::sweep(Biquad::Kind kind, float fromHz, float toHz, float q) {
    Biquad f(kind, fromHz, q);
    const size_t block = 16;
    // Both frequencies must be positive, since the glide raises their ratio to a power: from 200
    // to 800 Hz, the midpoint is 200 * 4^0.5 = 400.
    double ratio = static_cast<double>(toHz) / fromHz;
    for (size_t i = 0; i < s_.size(); ++i) {
        // The filter is retuned once per 16 samples, which spares a power and a new set of
        // coefficients on each one.
        if (i % block == 0) {
            double t =
                s_.size() > 1 ? static_cast<double>(i) / static_cast<double>(s_.size() - 1) : 0;
            f.set(kind, static_cast<float>(fromHz * std::pow(ratio, t)), q);
        }
        s_[i] = f.process(s_[i]);
    }
    return *this;
}

Signal& Signal::removeDc() {
    return filter(Biquad::Kind::HighPass, 20.0f, 0.5f);
}

Signal& Signal::drive(float amount) {
    if (amount <= 0) return *this;
    float before = peak();
    // tanh flattens the loud parts more than the quiet ones; the gain below then restores the
    // earlier peak.
    for (float& x : s_) x = std::tanh(x * (1.0f + amount));
    float after = peak();
    if (after > 1e-9f) gain(before / after);
    return *this;
}

Signal& Signal::echo(float delay, float feedback, int repeats, float dampHz) {
    size_t d = samplesFor(delay);
    if (d == 0 || repeats <= 0) return *this;
    // A copy, because mix grows and writes this signal while reading its argument.
    Signal dry = *this;
    float level = 1;
    for (int r = 1; r <= repeats; ++r) {
        level *= feedback;
        // The same copy is filtered again on each pass, so later echoes are duller as well as
        // quieter: a feedback of 0.5 gives levels 0.5, 0.25, 0.125.
        dry.lowPass(dampHz);
        mix(dry, delay * static_cast<float>(r), level);
    }
    return *this;
}

Signal& Signal::mix(const Signal& other, float atSeconds, float level) {
    size_t at = samplesFor(atSeconds);
    if (s_.size() < at + other.size()) s_.resize(at + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) s_[at + i] += other.s_[i] * level;
    return *this;
}

Signal& Signal::multiply(const Signal& other) {
    // Past the end of the other signal the factor is 0, so the rest falls silent and the length
    // stays.
    for (size_t i = 0; i < s_.size(); ++i) s_[i] *= i < other.size() ? other.s_[i] : 0.0f;
    return *this;
}

Signal& Signal::append(const Signal& other, float gapSeconds) {
    s_.resize(s_.size() + samplesFor(gapSeconds), 0.0f);
    s_.insert(s_.end(), other.s_.begin(), other.s_.end());
    return *this;
}

Signal& Signal::resize(float seconds) {
    s_.resize(samplesFor(seconds), 0.0f);
    return *this;
}

Signal& Signal::wrapInto(float loopSeconds) {
    size_t n = samplesFor(loopSeconds);
    if (n == 0) return *this;
    if (s_.size() < n) s_.resize(n, 0.0f);
    // The modulo folds tails longer than a whole loop as well: with n = 100, sample 250 is added
    // to sample 50.
    for (size_t i = n; i < s_.size(); ++i) s_[i % n] += s_[i];
    s_.resize(n);
    return *this;
}

Signal& Signal::crossfadeLoop(float loopSeconds, float fadeSeconds) {
    size_t n = samplesFor(loopSeconds);
    size_t f = samplesFor(fadeSeconds);
    if (n == 0) return *this;
    if (s_.size() < n + f) s_.resize(n + f, 0.0f);
    for (size_t i = 0; i < f; ++i) {
        // The half-sample offset centres the steps: with f = 2, t is 0.25 and 0.75.
        double t = (static_cast<double>(i) + 0.5) / static_cast<double>(f);
        float in = static_cast<float>(std::sin(t * std::numbers::pi / 2));
        float out = static_cast<float>(std::cos(t * std::numbers::pi / 2));
        // The start begins almost wholly as the material that followed sample n - 1, so the jump
        // back from the loop's end carries straight on. The squares of the two weights add up to
        // 1, which holds the power steady for unrelated signals such as noise.
        s_[i] = s_[i] * in + s_[n + i] * out;
    }
    s_.resize(n);
    return *this;
}

float Signal::peak() const {
    float p = 0;
    for (float x : s_) p = std::max(p, std::fabs(x));
    return p;
}

float Signal::rms() const {
    if (s_.empty()) return 0;
    // Summed in double, as a float total would lose small terms over a long signal.
    double sum = 0;
    for (float x : s_) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s_.size())));
}

float Signal::mean() const {
    if (s_.empty()) return 0;
    double sum = 0;
    for (float x : s_) sum += x;
    return static_cast<float>(sum / static_cast<double>(s_.size()));
}

// Callable only on a temporary or a moved signal, because it takes the buffer away instead of
// copying it.
ClipPtr Signal::toClip(std::string name, bool loops) && {
    return std::make_shared<const Clip>(std::move(name), std::move(s_), loops);
}

}  // namespace eng
