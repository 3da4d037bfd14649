#include "engine/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {
// Smooths a unit step at phase 0 over one sample on either side.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Oscillator::next(float hz, int rate) {
    double dt = std::fabs(static_cast<double>(hz)) / rate;
    if (dt > 0.5) dt = 0.5;
    double t = phase_;
    double y = 0;
    switch (wave_) {
        case Waveform::Sine:
            y = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Saw:
            y = 2.0 * t - 1.0;
            if (dt > 0) y -= polyBlep(t, dt);
            break;
        case Waveform::Square: {
            double w = width_ <= 0.01f ? 0.01 : (width_ >= 0.99f ? 0.99 : width_);
            y = t < w ? 1.0 : -1.0;
            if (dt > 0) {
                y += polyBlep(t, dt);
                double t2 = t - w;
                if (t2 < 0) t2 += 1.0;
                y -= polyBlep(t2, dt);
            }
            // A pulse narrower than half has a mean away from zero: take it out.
            y -= 2.0 * w - 1.0;
            break;
        }
        case Waveform::Triangle:
            // Harmonics fall as 1/n^2, so the plain shape aliases too little to matter.
            y = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
    }
    phase_ += static_cast<double>(hz) / rate;
    phase_ -= std::floor(phase_);
    return static_cast<float>(y);
}

}  // namespace eng
