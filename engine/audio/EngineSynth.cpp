#include "engine/audio/EngineSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr int kTable = 4096;
constexpr int kHarmonics = 48;
constexpr size_t kFilterEvery = 32;

// One four-stroke cycle: four exhaust pulses, a little uneven from cylinder to cylinder (which
// gives the half orders that make an engine sound like one), band-limited to kHarmonics.
const std::array<float, kTable + 1>& cycleTable() {
    static const std::array<float, kTable + 1> table = [] {
        std::array<double, kTable> raw{};
        const double strength[4] = {1.0, 0.7, 0.9, 0.62};
        const double offset[4] = {0.0, 0.262, 0.49, 0.758};
        for (int k = 0; k < kTable; ++k) {
            double t = static_cast<double>(k) / kTable;
            double y = 0;
            for (int c = 0; c < 4; ++c) {
                double u = t - offset[c];
                if (u < 0) u += 1;
                u *= 4;  // in firing intervals since this cylinder fired
                y += strength[c] * std::exp(-u * 8.0) * std::sin(2 * std::numbers::pi * 2.2 * u);
            }
            raw[static_cast<size_t>(k)] = y;
        }
        // Keep harmonics 1..kHarmonics only (no constant part).
        std::array<double, kHarmonics + 1> re{}, im{};
        for (int h = 1; h <= kHarmonics; ++h)
            for (int k = 0; k < kTable; ++k) {
                double a = 2 * std::numbers::pi * h * k / kTable;
                re[static_cast<size_t>(h)] += raw[static_cast<size_t>(k)] * std::cos(a);
                im[static_cast<size_t>(h)] += raw[static_cast<size_t>(k)] * std::sin(a);
            }
        std::array<float, kTable + 1> out{};
        double peak = 0;
        for (int k = 0; k < kTable; ++k) {
            double y = 0;
            for (int h = 1; h <= kHarmonics; ++h) {
                double a = 2 * std::numbers::pi * h * k / kTable;
                y += re[static_cast<size_t>(h)] * std::cos(a) +
                     im[static_cast<size_t>(h)] * std::sin(a);
            }
            out[static_cast<size_t>(k)] = static_cast<float>(y);
            peak = std::max(peak, std::fabs(y));
        }
        for (float& v : out) v = static_cast<float>(v / peak);
        out[kTable] = out[0];  // guard for interpolation
        return out;
    }();
    return table;
}

float approach(float value, float target, float k) {
    return target + (value - target) * k;
}
}  // namespace

EngineSynth::EngineSynth() {
    cycleTable();
    rasp_.set(Biquad::Kind::BandPass, 1400.0f, 0.9f);
    // Below this a phone's speaker makes only distortion; the firings still show in the harmonics.
    lowCut_.set(Biquad::Kind::HighPass, 110.0f, 0.7f);
    updateFilter();
}

void EngineSynth::set(int rpm, float pitch, float volume) {
    targetRpm_ = std::clamp(static_cast<float>(rpm), 0.0f, 20000.0f);
    targetPitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 8.0f) : 1.0f;
    targetVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void EngineSynth::snap() {
    rpm_ = targetRpm_;
    pitch_ = targetPitch_;
    volume_ = targetVolume_;
    updateFilter();
}

float EngineSynth::firingHz() const {
    return rpm_ / 30.0f * pitch_;
}

void EngineSynth::updateFilter() {
    float span = std::max(1.0f, maxRpm - idleRpm);
    float load = std::clamp((rpm_ - idleRpm) / span, 0.0f, 1.0f);
    tone_.set(Biquad::Kind::LowPass, (1100.0f + 2600.0f * load) * std::sqrt(pitch_), 0.8f);
    // The exhaust's body resonance: where small speakers carry an idling engine at all.
    body_.set(Biquad::Kind::Peak, 520.0f + 260.0f * load, 1.1f, 9.0f);
}

void EngineSynth::render(float* out, size_t frames) {
    const auto& table = cycleTable();
    if (silent()) {
        // Nothing is heard: follow the targets at once and keep the cycle turning, so that the
        // tone comes back at the current revs, mid-stroke, as a running engine would.
        rpm_ = targetRpm_;
        pitch_ = targetPitch_;
        double step = static_cast<double>(rpm_) / 120.0 * pitch_ / kSampleRate;
        cycle_ += step * static_cast<double>(frames);
        cycle_ -= std::floor(cycle_);
        std::fill(out, out + frames, 0.0f);
        return;
    }
    const float k = glide > 0 ? std::exp(-1.0f / (glide * kSampleRate)) : 0.0f;
    const float span = std::max(1.0f, maxRpm - idleRpm);
    for (size_t i = 0; i < frames; ++i) {
        rpm_ = approach(rpm_, targetRpm_, k);
        pitch_ = approach(pitch_, targetPitch_, k);
        volume_ = approach(volume_, targetVolume_, k);
        if (++sinceFilter_ >= kFilterEvery) {
            sinceFilter_ = 0;
            updateFilter();
        }
        float load = std::clamp((rpm_ - idleRpm) / span, 0.0f, 1.0f);

        double pos = cycle_ * kTable;
        int at = static_cast<int>(pos);
        float frac = static_cast<float>(pos - at);
        float body = table[static_cast<size_t>(at)] +
                     (table[static_cast<size_t>(at) + 1] - table[static_cast<size_t>(at)]) * frac;

        // Rasp: noise in bursts right after each firing.
        double fire = cycle_ * 4.0;
        float sinceFire = static_cast<float>(fire - std::floor(fire));
        float burst = std::exp(-sinceFire * 5.0f);
        float rasp = rasp_.process(noise_.next()) * burst * (0.4f + 0.4f * load);

        float y = lowCut_.process(body_.process(tone_.process(body + rasp)));
        y = std::tanh(1.6f * y);
        float centred = y - dcIn_ + 0.9985f * dcOut_;
        dcIn_ = y;
        dcOut_ = centred;
        out[i] = centred * (0.7f + 0.3f * load) * volume_;

        double hz = static_cast<double>(rpm_) / 120.0 * pitch_;
        cycle_ += std::min(hz, 400.0) / kSampleRate;
        cycle_ -= std::floor(cycle_);
    }
}

}  // namespace eng
