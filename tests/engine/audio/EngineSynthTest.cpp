// The engine tone: its notes follow revs and pitch, and it changes, starts and stops without a
// click however abruptly it is driven.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/EngineSynth.h"
#include "tests/engine/audio/Measure.h"

namespace {
using eng::EngineSynth;
using eng::kSampleRate;

std::vector<float> steady(int rpm, float pitch, float seconds = 1.0f) {
    EngineSynth s;
    s.set(rpm, pitch, 1);
    s.snap();
    std::vector<float> x(static_cast<size_t>(seconds * kSampleRate));
    s.render(x.data(), x.size());
    return x;
}

double series(const std::vector<float>& x, double f, std::initializer_list<double> orders) {
    double sum = 0;
    for (double k : orders) sum += test::toneLevel(x, f * k);
    return sum;
}

TEST(EngineSynth, NotesFollowRevsAndPitch) {
    struct Case {
        int rpm;
        float pitch;
    } cases[] = {{900, 1}, {2400, 1}, {4500, 1}, {7000, 1}, {3000, 1.5f}, {6000, 0.7f}, {1500, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rpm) + " rpm, pitch " + std::to_string(c.pitch));
        std::vector<float> x = steady(c.rpm, c.pitch);
        // Four firings every two turns of the crank: the firing note is revs / 30 × pitch.
        const double f = c.rpm / 30.0 * c.pitch;
        double firing = series(x, f, {1, 2, 3});
        // The uneven cylinders add half orders, weaker; nothing lies between the cycle's
        // harmonics.
        EXPECT_GT(firing, 2.5 * series(x, f, {0.5, 1.5, 2.5}));
        EXPECT_LT(series(x, f, {0.9, 1.1, 1.125, 2.125}), 0.03 * firing);
    }
}

TEST(EngineSynth, BrightensAndSwellsWithRevs) {
    std::vector<float> idle = steady(900, 1), high = steady(7000, 1);
    EXPECT_GT(test::rms(high), 2 * test::rms(idle));
    // The share of sound above 1.5 kHz grows as the engine winds up.
    auto bright = [](const std::vector<float>& x) {
        double hi = 0, all = 0;
        for (double hz = 100; hz < 6000; hz *= 1.06) {
            double l = test::toneLevel(x, hz);
            all += l;
            if (hz > 1500) hi += l;
        }
        return hi / all;
    };
    EXPECT_GT(bright(high), 1.5 * bright(idle));
}

TEST(EngineSynth, AbruptChangesGlideWithoutClicks) {
    // The loudest, brightest steady tone sets the largest step the signal makes on its own.
    const double ownStep = test::largestStep(steady(7000, 1.6f));
    // Revs and pitch thrown between extremes every quarter-second, in frame-sized pieces.
    EngineSynth s;
    s.set(900, 0.8f, 1);
    s.snap();
    std::vector<float> x(static_cast<size_t>(3 * kSampleRate));
    const size_t frame = kSampleRate / 60;
    for (size_t at = 0; at < x.size(); at += frame) {
        bool up = (at / (kSampleRate / 4)) % 2;
        s.set(up ? 7000 : 900, up ? 1.6f : 0.8f, 1);
        s.render(x.data() + at, std::min(frame, x.size() - at));
    }
    EXPECT_LE(test::largestStep(x), ownStep * 1.1);
    // The firing note moves in small steps, never in a leap.
    EngineSynth g;
    g.set(900, 1, 1);
    g.snap();
    g.set(7000, 1, 1);
    float last = g.firingHz(), biggest = 0;
    float sample;
    for (int i = 0; i < kSampleRate / 2; ++i) {
        g.render(&sample, 1);
        biggest = std::max(biggest, g.firingHz() - last);
        last = g.firingHz();
    }
    EXPECT_LT(biggest, 0.2f);                       // Hz per sample
    EXPECT_NEAR(g.firingHz(), 7000 / 30.0f, 0.5f);  // arrived within half a second
}

TEST(EngineSynth, StartsAndStopsWithoutAClick) {
    EngineSynth s;
    s.set(5000, 1, 0);
    s.snap();
    std::vector<float> x(static_cast<size_t>(kSampleRate));
    s.render(x.data(), 1000);
    EXPECT_EQ(test::peak(x, 0, 1000), 0.0);  // silent while off
    EXPECT_TRUE(s.silent());
    s.set(5000, 1, 1);
    s.render(x.data() + 1000, 21050);
    s.set(5000, 1, 0);
    s.render(x.data() + 22050, 22050);
    EXPECT_LT(test::peak(x, 1000, 1044), 0.05);     // the first millisecond fades in
    EXPECT_GT(test::peak(x, 15000, 22050), 0.3);    // then plays out
    EXPECT_LT(test::peak(x, 44100 - 2000), 0.001);  // and fades away after the stop
    const double ownStep = test::largestStep(steady(5000, 1));
    EXPECT_LE(test::largestStep(x), ownStep * 1.05);
    EXPECT_TRUE(s.silent());
}

TEST(EngineSynth, OddInputsStayInRange) {
    EngineSynth s;
    std::vector<float> x(4096);
    const float nan = std::nanf("");
    struct Case {
        int rpm;
        float pitch, volume;
    } cases[] = {{-500, 1, 1},   {1000000, 1, 1}, {3000, nan, 1}, {3000, -2, 1},
                 {3000, 100, 1}, {3000, 1, nan},  {3000, 1, 7},   {0, 0, 0}};
    for (const Case& c : cases) {
        s.set(c.rpm, c.pitch, c.volume);
        s.render(x.data(), x.size());
        for (float v : x) {
            ASSERT_TRUE(std::isfinite(v)) << c.rpm << " " << c.pitch << " " << c.volume;
            ASSERT_LE(std::fabs(v), 1.0f);
        }
    }
}

TEST(EngineSynth, SameDriveSameSound) {
    EngineSynth a, b;
    std::vector<float> x(2000), y(2000);
    for (int f = 0; f < 30; ++f) {
        a.set(900 + 200 * f, 1.2f, 0.7f);
        b.set(900 + 200 * f, 1.2f, 0.7f);
        a.render(x.data(), x.size());
        b.render(y.data(), y.size());
        ASSERT_EQ(x, y) << "frame " << f;
    }
}

}  // namespace
