// The engine generator: integer ranges exclude the upper bound, real ranges include both ends,
// and a seed replays its draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Random.h"

namespace {

// Draws long runs of numbers from the engine generator and checks their bounds, spread and replay.
// The generator's state is shared through static calls, so a test seeds it before its sampling
// loops, which makes the statistical checks see the same numbers on each run.
TEST(Random, IntegerRangeCoversLowerBoundAndExcludesUpperBound) {
    eng::Random::seed(7);
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-2147483647 - 1, 2147483647}}) {
        // Each extreme starts at the opposite end, so the draws have to pull it to its place.
        int lo = c.b, hi = c.a;
        for (int i = 0; i < 20000; ++i) {
            int v = eng::rand(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Widened to 64 bits because the full int range spans 4294967295, which overflows int.
        // Only narrow ranges are sure to show both ends in 20000 draws.
        if (int64_t{c.b} - c.a <= 8) {
            EXPECT_EQ(lo, c.a);
            EXPECT_EQ(hi, c.b - 1);
        }
    }
    EXPECT_EQ(eng::rand(4, 4), 4);  // empty range: the lower bound
    EXPECT_EQ(eng::rand(9, 2), 9);
}

TEST(Random, IntegerDrawsAreEvenlySpread) {
    eng::Random::seed(11);
    std::array<int, 10> counts{};
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++counts[static_cast<size_t>(eng::rand(0, 10))];
    // About 10000 hits are expected for each digit, give or take 1000.
    for (int c : counts) EXPECT_NEAR(c, n / 10, n / 100);
}

TEST(Random, RealRangeIncludesBothEndsAndNeverLeavesThem) {
    EXPECT_EQ(eng::Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(eng::Random::unitFromBits(0xffffffffu), 1.0f);
    // This is 257 below 2^32, where neighbouring floats are 256 apart, so it must still come out
    // under one.
    EXPECT_LT(eng::Random::unitFromBits(0xfffffeffu), 1.0f);
    eng::Random::seed(3);
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0.1f, 0.7f}, Case{-3.3f, 1e-3f}, Case{2.5f, 2.5f}, Case{1.0f, -1.0f}}) {
        // The last case gives its ends in reverse, 1 to -1, which the real overload accepts, so
        // they are sorted before checking.
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 200000; ++i) {
            float v = eng::rand(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // For 0.1 to 0.7 the slack is about 0.0006; the fixed part keeps it above zero for the
        // empty range at 2.5.
        EXPECT_NEAR(seenLo, lo, (hi - lo) * 1e-3f + 1e-6f);
        EXPECT_NEAR(seenHi, hi, (hi - lo) * 1e-3f + 1e-6f);
    }
}

TEST(Random, SameSeedReplaysAndOtherSeedsDiffer) {
    auto draw = [](uint64_t seed) {
        eng::Random::seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Whole numbers under 1000 fit a float exactly, so one vector can hold both kinds of
            // draw.
            out.push_back(static_cast<float>(eng::rand(0, 1000)));
            out.push_back(eng::rand(0.0f, 1.0f));
        }
        return out;
    };
    auto first = draw(42);
    EXPECT_EQ(eng::Random::currentSeed(), 42u);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
    EXPECT_NE(draw(0), draw(1));
}

}  // namespace
