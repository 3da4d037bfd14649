/*
 * Turns a filter shape, frequency, Q and gain into the five coefficients process() uses. The
 * filter's memory is left alone, so a running filter can be retuned without restarting.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

void Biquad::set(Kind kind, float hz, float q, float gainDb, int rate) {
    // Held below half the sample rate (21609 Hz at 44100), so w stays under pi and alpha above
    // zero.
    double f = std::clamp(static_cast<double>(hz), 5.0, rate * 0.49);
    double w = 2.0 * std::numbers::pi * f / rate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2.0 * std::max(0.05, static_cast<double>(q)));
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::BandPass:  // 0 dB at the centre
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::Peak: {
            // Divided by 40, not 20, because a acts in numerator and denominator: 9 dB gives a =
            // 1.68, and a * a = 2.82 at the centre.
            double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

}  // namespace eng
