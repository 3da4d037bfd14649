#include "engine/core/Random.h"

namespace eng {
namespace {
// xoshiro128** seeded through splitmix64: small, fast and identical on every platform.
struct State {
    uint32_t s[4];
    uint64_t seed;
} g;

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

struct Init {
    Init() { Random::seed(1); }
} init;
}  // namespace

void Random::seed(uint64_t s) {
    g.seed = s;
    uint64_t x = s;
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = splitmix(x);
        g.s[i] = static_cast<uint32_t>(v);
        g.s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint64_t Random::currentSeed() {
    return g.seed;
}

uint32_t Random::next32() {
    uint32_t* s = g.s;
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int Random::range(int a, int b) {
    if (a >= b) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-shift with rejection: unbiased.
    uint64_t m = static_cast<uint64_t>(next32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(next32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

float Random::unitFromBits(uint32_t bits) {
    // 24 bits over 2^24 - 1 steps reach both ends exactly.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    float t = unitFromBits(next32());
    // The interpolation may round a step past either end; keep the result inside [a, b].
    float v = a + (b - a) * t;
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace eng
