/*
 * Turns linear progress into eased progress and maps curves to and from their text names.
 * evaluateEase clamps its input, then picks one closed formula per curve; the three bounce curves
 * share one helper that builds the falling arcs. Name lookup reduces both the request and the
 * table entries to lowercase letters and digits, so spellings meet in one form. The name table and
 * the enum are tied together by position alone, and nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace eng {
namespace {

// Four parabolas of equal steepness, each touching 1 where the next begins. Since n equals d * d,
// the first reaches exactly 1 at t = 1 / d. The second is centred on 1.5 / d, and at its edges,
// 0.5 / d away, it gives 0.25 + 0.75 = 1.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Entry i names the enumerator of value i, so a curve must be added at the same place here and in
// the enum; otherwise lookups return a neighbouring curve.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce",
};

std::string lower(std::string_view s) {
    std::string out;
    // The casts to unsigned char matter: the cctype functions are undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

float evaluateEase(Ease e, float t) {
    // The circular curves depend on this range: outside it 1 - t * t goes negative and the square
    // root is NaN.
    t = clamp01(t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    const float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the exact end is
            // returned apart; the other exponential and elastic curves treat their ends likewise.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.42 the result is about -0.1, so callers must
            // accept values outside 0 to 1.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t <= 0 || t >= 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            // The falling curve turned about its centre, so the small bounces come first.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    std::string key = lower(name);
    // Matches only at position 0. A bare "ease" leaves an empty key, which equals no table name.
    if (key.rfind("ease", 0) == 0) key = key.substr(4);
    for (size_t i = 0; i < kNames.size(); ++i) {
        std::string n = lower(kNames[i]);
        if (n == key) return static_cast<Ease>(i);
        // "backout" / "bounceinout" spellings: the curve name first, the direction after.
        for (std::string_view dir : {"inout", "in", "out"}) {
            // "inout" has to be tried before "in": "inoutbounce" also starts with "in" and would
            // become "outbouncein". With the right prefix it becomes "bounceinout".
            if (n.rfind(dir, 0) == 0 && n.size() > dir.size()) {
                std::string swapped = n.substr(dir.size()) + std::string(dir);
                if (swapped == key) return static_cast<Ease>(i);
                break;
            }
        }
    }
    return std::nullopt;
}

std::string_view easeName(Ease e) {
    // No range check: e must be a declared enumerator. The view points at a string literal, so it
    // stays valid.
    return kNames[static_cast<size_t>(e)];
}

}  // namespace eng
