/*
 * Evaluates a colour at a given time from two separate tracks, one of colour keys and one of alpha
 * keys. setKeys() stores and sorts both, and evaluate() depends on that order to find the pair of
 * keys around the time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace eng {

Gradient Gradient::solid(Color c) {
    return between(c, c);
}

Gradient Gradient::between(Color a, Color b) {
    Gradient g;
    // Alpha needs keys of its own, because evaluate() ignores the alpha held in colour keys.
    g.setKeys({{0, a}, {1, b}}, {{0, a.a}, {1, b.a}});
    return g;
}

void Gradient::setKeys(std::initializer_list<ColorKey> colors,
                       std::initializer_list<AlphaKey> alphas) {
    // Keys past kMaxKeys are dropped in the order listed, before sorting, so the ones lost are the
    // last given, not the latest in time.
    colorKeyCount = 0;
    for (const auto& k : colors)
        if (colorKeyCount < kMaxKeys) colorKeys[static_cast<size_t>(colorKeyCount++)] = k;
    alphaKeyCount = 0;
    for (const auto& k : alphas)
        if (alphaKeyCount < kMaxKeys) alphaKeys[static_cast<size_t>(alphaKeyCount++)] = k;
    // An empty list gets one key, white or opaque, so evaluate() has a value to return.
    if (colorKeyCount == 0) colorKeys[static_cast<size_t>(colorKeyCount++)] = {0, Color::white()};
    if (alphaKeyCount == 0) alphaKeys[static_cast<size_t>(alphaKeyCount++)] = {0, 1};
    std::sort(colorKeys.begin(), colorKeys.begin() + colorKeyCount,
              [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::sort(alphaKeys.begin(), alphaKeys.begin() + alphaKeyCount,
              [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
    Color c = colorKeys[0].color;
    // Keeps the index n - 1 inside the array whatever the count holds.
    int n = std::clamp(colorKeyCount, 1, kMaxKeys);
    if (t >= colorKeys[static_cast<size_t>(n - 1)].time) {
        c = colorKeys[static_cast<size_t>(n - 1)].color;
    } else {
        for (int i = 1; i < n; ++i) {
            const ColorKey& b = colorKeys[static_cast<size_t>(i)];
            // Here t lies before b. With keys at 0.2 and 0.6, t = 0.3 blends by 0.1 / 0.4 = 0.25,
            // and a time before the first key takes that key's colour. The divisor cannot be zero,
            // since a.time < t < b.time. Two keys at one time make a hard step.
            if (t < b.time) {
                const ColorKey& a = colorKeys[static_cast<size_t>(i - 1)];
                if (t > a.time)
                    c = Color::lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
                else
                    c = a.color;
                break;
            }
        }
    }
    // The same search over the alpha keys, whose times and count may differ.
    float alpha = alphaKeys[0].alpha;
    int m = std::clamp(alphaKeyCount, 1, kMaxKeys);
    if (t >= alphaKeys[static_cast<size_t>(m - 1)].time) {
        alpha = alphaKeys[static_cast<size_t>(m - 1)].alpha;
    } else {
        for (int i = 1; i < m; ++i) {
            const AlphaKey& b = alphaKeys[static_cast<size_t>(i)];
            if (t < b.time) {
                const AlphaKey& a = alphaKeys[static_cast<size_t>(i - 1)];
                alpha =
                    t > a.time ? lerp(a.alpha, b.alpha, (t - a.time) / (b.time - a.time)) : a.alpha;
                break;
            }
        }
    }
    c.a = alpha;
    return c;
}

// Compares exactly, and only the keys in use; leftovers beyond the counts do not matter.
bool Gradient::operator==(const Gradient& o) const {
    if (colorKeyCount != o.colorKeyCount || alphaKeyCount != o.alphaKeyCount) return false;
    for (int i = 0; i < colorKeyCount; ++i) {
        const auto &a = colorKeys[static_cast<size_t>(i)], &b = o.colorKeys[static_cast<size_t>(i)];
        if (a.time != b.time || !(a.color == b.color)) return false;
    }
    for (int i = 0; i < alphaKeyCount; ++i) {
        const auto &a = alphaKeys[static_cast<size_t>(i)], &b = o.alphaKeys[static_cast<size_t>(i)];
        if (a.time != b.time || a.alpha != b.alpha) return false;
    }
    return true;
}

}  // namespace eng
