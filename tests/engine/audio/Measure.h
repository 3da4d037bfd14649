#pragma once
// Measurements of rendered sound for the audio tests.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/audio/Clip.h"

namespace test {

// Amplitude of the component at hz (a Goertzel filter over the samples, Hann-windowed): a full
// scale sine at hz reads about 0.5 (the window's coherent gain), so compare readings, not levels.
inline double toneLevel(const float* x, size_t n, double hz, int rate = eng::kSampleRate) {
    double w = 2 * std::numbers::pi * hz / rate;
    double c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = 0; i < n; ++i) {
        double win = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                          static_cast<double>(n - 1));
        double s0 = x[i] * win + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(n);
}
inline double toneLevel(const std::vector<float>& x, double hz) {
    return toneLevel(x.data(), x.size(), hz);
}

// Upward zero crossings per second.
inline double crossingRate(const float* x, size_t n, int rate = eng::kSampleRate) {
    size_t ups = 0;
    for (size_t i = 1; i < n; ++i) ups += x[i - 1] < 0 && x[i] >= 0;
    return static_cast<double>(ups) * rate / static_cast<double>(n);
}

inline double peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    double p = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::fabs(double(x[i])));
    return p;
}

inline double mean(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += v;
    return x.empty() ? 0 : s / static_cast<double>(x.size());
}

inline double rms(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(s / static_cast<double>(x.size()));
}

// Largest change from one sample to the next: a click shows as a step far above the signal's own.
inline double largestStep(const std::vector<float>& x, size_t from = 1, size_t to = SIZE_MAX) {
    double d = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, x.size()); ++i)
        d = std::max(d, std::fabs(double(x[i]) - double(x[i - 1])));
    return d;
}

inline double dbfs(double v) {
    return 20 * std::log10(std::max(v, 1e-12));
}

}  // namespace test
