#pragma once
// The one engine random generator. Seeded from --seed so that headless runs replay exactly.
#include <cstdint>

namespace eng {

class Random {
  public:
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // Integer in [a, b); a when a >= b.
    static int range(int a, int b);
    // Real in [a, b], both ends included.
    static float range(float a, float b);
    static uint32_t next32();
    // Maps 32 random bits onto [0, 1]: all zeros give 0 and all ones give exactly 1.
    static float unitFromBits(uint32_t bits);
};

inline int rand(int a, int b) {
    return Random::range(a, b);
}
inline float rand(float a, float b) {
    return Random::range(a, b);
}

}  // namespace eng
