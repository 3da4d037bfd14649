#pragma once
// A colour that changes along 0..1: colour keys and alpha keys, each blended linearly between
// neighbouring keys and held beyond the first and last. Fixed size, so copying never allocates.
#include <array>
#include <initializer_list>

#include "engine/core/Math.h"

namespace eng {

struct Gradient {
    struct ColorKey {
        float time;
        Color color;  // alpha ignored
    };
    struct AlphaKey {
        float time;
        float alpha;
    };
    static constexpr int kMaxKeys = 8;

    std::array<ColorKey, kMaxKeys> colorKeys{{{0, Color::white()}}};
    std::array<AlphaKey, kMaxKeys> alphaKeys{{{0, 1}}};
    int colorKeyCount = 1;
    int alphaKeyCount = 1;

    Gradient() = default;
    // One colour (alpha included) throughout.
    static Gradient solid(Color c);
    // From a at 0 to b at 1, alpha included.
    static Gradient between(Color a, Color b);
    // Keys in any order; at most kMaxKeys of each are kept.
    void setKeys(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas);

    Color evaluate(float t) const;
    bool operator==(const Gradient& o) const;
};

}  // namespace eng
