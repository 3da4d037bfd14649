// The building blocks sounds are made from: oscillators, sweeps, envelopes, filters, noise and
// the signal operations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Adsr.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/Noise.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Signal.h"
#include "engine/audio/Synth.h"
#include "tests/engine/audio/Measure.h"

namespace {
using eng::Adsr;
using eng::Biquad;
using eng::kSampleRate;
using eng::Signal;
using eng::Waveform;
namespace synth = eng::synth;

// Renders short signals with the synth builders, shapes some of them with the Signal operations,
// and compares measurements of the samples with figures worked out by hand. Frequency comes from
// crossing counts, spectral content from the level at one probed frequency, and the rest from
// mean, peak, RMS or single samples. The oscillator, envelope and noise classes are also stepped
// directly, without a Signal around them. Each test builds its own signals, so none depends on
// another having run.
const char* waveName(Waveform w) {
    switch (w) {
        case Waveform::Sine:
            return "sine";
        case Waveform::Square:
            return "square";
        case Waveform::Saw:
            return "saw";
        case Waveform::Triangle:
            return "triangle";
    }
    // Reached only by a value outside the four enumerators; with no default in the switch, a
    // compiler can warn when a waveform is added without a name.
    return "?";
}

TEST(Oscillator, EveryWaveformSitsAtItsFrequencyWithoutOffset) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle})
        for (float hz : {55.0f, 440.0f, 1234.5f, 5000.0f}) {
            SCOPED_TRACE(std::string(waveName(w)) + " " + std::to_string(hz));
            std::vector<float> x = synth::tone(w, hz, 1.0f).take();
            EXPECT_NEAR(test::crossingRate(x.data(), x.size()), hz, 1.5);
            // The fundamental dominates anything off the harmonic series.
            double at = test::toneLevel(x, hz);
            EXPECT_GT(at, 0.25);
            // One and a half times the fundamental lies between the first two harmonics (660
            // between 440 and 880), so a clean waveform has next to nothing there.
            EXPECT_LT(test::toneLevel(x, hz * 1.5), at * 0.02);
            EXPECT_LT(std::fabs(test::mean(x)), 0.002);
            EXPECT_LT(test::peak(x), 1.15);  // band-limiting may ring a little past 1
        }
}

TEST(Oscillator, NarrowPulseHasNoOffset) {
    // A pulse between -1 and 1 that spends a fifth of its cycle on one side averages 0.6 away from
    // zero, so this passes only if the tone takes that offset out.
    std::vector<float> x = synth::tone(Waveform::Square, 300, 1.0f, synth::ToneShape{0.2f}).take();
    EXPECT_LT(std::fabs(test::mean(x)), 0.002);
    EXPECT_NEAR(test::crossingRate(x.data(), x.size()), 300, 1.5);
}

TEST(Oscillator, BandLimitedSquareKeepsHighNotesClean) {
    // A 3.5 kHz square's harmonics above half the sample rate fold back into the audible band
    // when its edges are hard: the 11th to 5.6 kHz, the 13th to 1.4 kHz. polyBLEP keeps those
    // aliases tens of dB below what a hard-edged square makes.
    std::vector<float> x = synth::tone(Waveform::Square, 3500, 1.0f).take();
    std::vector<float> hard(x.size());
    // The phase is worked out in double: 3500 * i passes 150 million within the second, more than
    // a float holds exactly, and a rounded phase would misplace the edges of the reference.
    for (size_t i = 0; i < hard.size(); ++i)
        hard[i] =
            std::fmod(3500.0 * static_cast<double>(i) / kSampleRate, 1.0) < 0.5 ? 1.0f : -1.0f;
    for (double alias : {kSampleRate - 11 * 3500.0, 13 * 3500.0 - kSampleRate}) {
        // A factor of 0.05 is about 26 dB down.
        EXPECT_LT(test::toneLevel(x, alias), 0.05 * test::toneLevel(hard, alias)) << alias;
    }
    // The fundamental must match the hard square's, or a tone that was merely quieter could pass
    // the alias check.
    EXPECT_NEAR(test::toneLevel(x, 3500), test::toneLevel(hard, 3500), 0.03);
}

TEST(Oscillator, FrequencyChangesNeverJumpTheOutput) {
    // Jumping between far-apart frequencies every few samples: a sine's step per sample stays
    // within what the highest frequency alone makes.
    eng::Oscillator osc(Waveform::Sine);
    const float highest = 2000;
    double worst = 0;
    float last = osc.next(100);
    for (int i = 0; i < 20000; ++i) {
        // Seven samples at 80 Hz, then seven at 2000, and so on; neither run is a whole number of
        // cycles, so the switches fall at many different phases.
        float hz = (i / 7) % 2 ? highest : 80.0f;
        float y = osc.next(hz);
        worst = std::max(worst, std::fabs(double(y) - last));
        last = y;
    }
    // A unit sine moves at most 2 * pi * f / rate per sample, about 0.285 at 2000 Hz. A phase that
    // restarted or skipped at a switch could step by up to 2.
    EXPECT_LE(worst, 2 * std::numbers::pi * highest / kSampleRate + 1e-4);
}

TEST(Sweep, GlidesExponentiallyOrLinearly) {
    struct Case {
        synth::Sweep sweep;
        // Exponential glides pass the geometric mean halfway, sqrt(200 * 800) = 400 and sqrt(900 *
        // 300) = 519.6; the linear one passes the plain average, 500.
        double middleHz;
    } cases[] = {
        {synth::Sweep(200, 800), 400},         // equal musical steps: halfway is the octave
        {synth::Sweep(200, 800, false), 500},  // straight line
        {synth::Sweep(900, 300), 519.6},
    };
    for (const Case& c : cases) {
        std::vector<float> x = synth::tone(Waveform::Sine, c.sweep, 2.0f).take();
        size_t mid = x.size() / 2, half = kSampleRate / 20;  // 0.1 s around the middle
        EXPECT_NEAR(test::crossingRate(x.data() + mid - half, 2 * half), c.middleHz,
                    c.middleHz * 0.03);
        // The pitch is already moving inside this first 0.05 s, hence the wider tolerance: the
        // linear glide gains 15 Hz in it and averages 207.5, 3.75% above its start.
        EXPECT_NEAR(test::crossingRate(x.data(), kSampleRate / 20), c.sweep.from,
                    c.sweep.from * 0.06);
    }
}

TEST(Sweep, VibratoSwingsAroundThePitch) {
    synth::ToneShape shape{0.5f, 5, 100, 0};  // a semitone either way, 5 times a second
    std::vector<float> x = synth::tone(Waveform::Sine, 440, 2.0f, shape).take();
    // Two seconds hold ten whole vibrato cycles, so the swings up and down nearly cancel.
    EXPECT_NEAR(test::crossingRate(x.data(), x.size()), 440, 3);
    double lowest = 1e9, highest = 0;
    // Each window is a quarter of the 0.2 s vibrato cycle. It averages the pitch over that time,
    // so the limits below sit inside the true extremes of about 415 and 466 Hz.
    for (size_t at = 0; at + 2205 <= x.size(); at += 2205) {
        double hz = test::crossingRate(x.data() + at, 2205);
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    EXPECT_LT(lowest, 430);
    EXPECT_GT(highest, 450);
}

TEST(Adsr, LevelsAlongTheNote) {
    // Attack, decay, sustain level and release, in that order. At t = 1.2 a note held for 1 s is
    // 0.2 s into its 0.4 s release, so half of the sustain level is left: 0.25. Let go at 0.05,
    // the attack has only reached 0.5, and 0.1 s later three quarters of that remain: 0.375.
    Adsr e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, held, level;
    } cases[] = {
        {-0.1f, 1, 0},    {0, 1, 0},        {0.05f, 1, 0.5f},
        {0.1f, 1, 1},     {0.2f, 1, 0.75f},                          // halfway down the decay
        {0.3f, 1, 0.5f},  {0.9f, 1, 0.5f},                           // sustain
        {1.2f, 1, 0.25f},                                            // halfway through the release
        {1.4f, 1, 0},     {5, 1, 0},        {0.15f, 0.05f, 0.375f},  // let go during the attack:
                                                                     // released from 0.5
    };
    for (const Case& c : cases)
        EXPECT_NEAR(e.level(c.t, c.held), c.level, 1e-4) << "t=" << c.t << " held=" << c.held;
    // The held time plus the release: 1 + 0.4.
    EXPECT_FLOAT_EQ(e.length(1), 1.4f);
}

TEST(Adsr, CurvedDecayFallsFasterFirst) {
    Adsr straight{0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    // The last field is the exponent of the decay: halfway down, the half that is left becomes 0.5
    // cubed = 0.125. Holding for 2 s keeps the release out of the 1 s decay.
    Adsr curved{0.0f, 1.0f, 0.0f, 0.0f, 3.0f};
    EXPECT_NEAR(straight.level(0.5f, 2), 0.5f, 1e-5);
    EXPECT_NEAR(curved.level(0.5f, 2), 0.125f, 1e-5);
    EXPECT_NEAR(curved.level(1.0f, 2), 0.0f, 1e-5);
}

TEST(Biquad, PassesAndStopsWhereItShould) {
    // The ranges bracket the second-order response. A low-pass three octaves above its corner
    // leaves about 1/64 = 0.016, and the band-pass with q 2 two octaves below its centre leaves
    // about 0.13.
    struct Case {
        Biquad::Kind kind;
        float cutoff, q, probe;
        double low, high;  // expected gain range at the probe
    } cases[] = {
        {Biquad::Kind::LowPass, 1000, 0.7071f, 200, 0.95, 1.02},
        {Biquad::Kind::LowPass, 1000, 0.7071f, 1000, 0.68, 0.73},  // -3 dB at the corner
        {Biquad::Kind::LowPass, 1000, 0.7071f, 8000, 0.0, 0.02},
        {Biquad::Kind::HighPass, 1000, 0.7071f, 8000, 0.97, 1.03},
        {Biquad::Kind::HighPass, 1000, 0.7071f, 100, 0.0, 0.02},
        {Biquad::Kind::BandPass, 2000, 2.0f, 2000, 0.95, 1.02},
        {Biquad::Kind::BandPass, 2000, 2.0f, 500, 0.0, 0.15},
        {Biquad::Kind::Peak, 1000, 1.0f, 1000, 1.9, 2.1},  // +6 dB
    };
    for (const Case& c : cases) {
        Signal in = synth::tone(Waveform::Sine, c.probe, 1.0f);
        Signal out = in;
        // Only the peak filter is given a gain; 6 dB is a factor of 1.995. The filter changes the
        // signal in place, so the untouched copy stays as the reference.
        out.filter(c.kind, c.cutoff, c.q, c.kind == Biquad::Kind::Peak ? 6.0f : 0.0f);
        // Skip the filter's settling at the start.
        std::vector<float> a(in.samples().begin() + 4410, in.samples().end());
        std::vector<float> b(out.samples().begin() + 4410, out.samples().end());
        double gain = test::rms(b) / test::rms(a);
        EXPECT_GE(gain, c.low) << static_cast<int>(c.kind) << " probe " << c.probe;
        EXPECT_LE(gain, c.high) << static_cast<int>(c.kind) << " probe " << c.probe;
    }
}

TEST(Noise, SameSeedSameNoiseCentredAndInRange) {
    eng::Noise a(42), b(42), c(43);
    double sum = 0, sq = 0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        float x = a.next();
        ASSERT_EQ(x, b.next());
        // The |= evaluates its right side even once differs is true, so c keeps drawing in step
        // with a and b.
        differs |= x != c.next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        sum += x;
        sq += double(x) * x;
    }
    EXPECT_TRUE(differs);
    // The mean of 100000 uniform values strays by about 0.002, so 0.01 leaves room for any
    // reasonable seed.
    EXPECT_NEAR(sum / 100000, 0, 0.01);
    EXPECT_NEAR(std::sqrt(sq / 100000), 1 / std::sqrt(3.0), 0.01);  // uniform's RMS
}

TEST(SignalOps, MixPlacesAndGrows) {
    Signal a = Signal::silence(0.1f);
    Signal click(std::vector<float>{1.0f, 0.5f});
    // The second click starts past the 0.1 s end, so the signal has to grow to hold both of its
    // samples.
    a.mix(click, 0.05f, 0.5f).mix(click, 0.2f);
    // An ASSERT, because the indexing below would run off the end of a signal that had not grown.
    ASSERT_EQ(a.size(), Signal::samplesFor(0.2f) + 2);
    EXPECT_FLOAT_EQ(a[Signal::samplesFor(0.05f)], 0.5f);
    EXPECT_FLOAT_EQ(a[Signal::samplesFor(0.05f) + 1], 0.25f);
    EXPECT_FLOAT_EQ(a[Signal::samplesFor(0.2f)], 1.0f);
    EXPECT_FLOAT_EQ(a[0], 0.0f);
}

TEST(SignalOps, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    Signal s = synth::tone(Waveform::Saw, 300, 0.2f).gain(0.1f);
    s.normalize(-3);
    EXPECT_NEAR(test::dbfs(s.peak()), -3, 0.01);
    Signal quiet = Signal::silence(0.1f);
    // Silence has a peak of 0, so there is no finite factor that would bring it to -3 dB; it must
    // come back as zeros.
    quiet.normalize(-3);
    EXPECT_EQ(quiet.peak(), 0.0f);
}

TEST(SignalOps, EnvelopeAndFadesShapeTheEnds) {
    // A square is near full level from the start, so the zeros at both ends show the work of the
    // fades. A sine would begin at zero anyway.
    Signal s = synth::tone(Waveform::Square, 200, 0.5f);
    s.fadeIn(0.01f).fadeOut(0.01f);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[s.size() - 1], 0.0f);
    // The fade lasts 441 samples, so the first 20 stay below 20/441 = 0.045.
    EXPECT_LT(test::peak(s.samples(), 0, 20), 0.05);
    Signal e = synth::tone(Waveform::Sine, 100, 1.0f);
    e.envelope(Adsr{0.1f, 0.1f, 0.5f, 0.2f}, 0.5f);
    // Attack and decay end at 0.2 s and the note is let go at 0.5 s, so this window sees only the
    // sustain level. The release ends at 0.7 s, just before the next check begins.
    EXPECT_NEAR(test::peak(e.samples(), Signal::samplesFor(0.3f), Signal::samplesFor(0.5f)), 0.5,
                0.01);
    EXPECT_LT(test::peak(e.samples(), Signal::samplesFor(0.71f)), 1e-6);
}

TEST(SignalOps, ChordHoldsEveryNote) {
    Signal c = synth::chord(Waveform::Sine, {261.6f, 329.6f, 392.0f}, 1.0f);
    for (double hz : {261.6, 329.6, 392.0}) EXPECT_GT(test::toneLevel(c.samples(), hz), 0.1) << hz;
    EXPECT_LT(test::toneLevel(c.samples(), 300), 0.01);
    // Three full-scale sines could add up to 3, so the chord has to scale its notes down.
    EXPECT_LE(c.peak(), 1.0f);
}

TEST(SignalOps, FmWithoutDepthIsASineAndWithDepthAddsSidebands) {
    std::vector<float> plain = synth::fm(500, 2, 0, 0, 1.0f).take();
    EXPECT_GT(test::toneLevel(plain, 500), 0.45);
    EXPECT_LT(test::toneLevel(plain, 1500), 0.001);
    // The modulator runs at twice the carrier, 1000 Hz, so the first upper sideband falls at 500 +
    // 1000 = 1500, where the plain tone had nothing.
    std::vector<float> rich = synth::fm(500, 2, 2, 0, 1.0f).take();
    EXPECT_GT(test::toneLevel(rich, 1500), 0.1);  // carrier + modulator
}

TEST(SignalOps, EchoRepeatsQuieterAtTheDelay) {
    Signal s(std::vector<float>(100, 0.0f));
    s[0] = 1;
    s.echo(0.1f, 0.5f, 2, 20000);
    size_t d = Signal::samplesFor(0.1f);
    ASSERT_GE(s.size(), 2 * d + 1);
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    // The damping spreads each repeat a little; its energy sits at the delay.
    double first = 0, second = 0;
    for (size_t i = d; i < d + 20; ++i) first += s[i];
    // The second repeat has been damped twice and is spread wider, so its sum covers twice as many
    // samples.
    for (size_t i = 2 * d; i < 2 * d + 40; ++i) second += s[i];
    EXPECT_NEAR(first, 0.5, 0.05);
    EXPECT_NEAR(second, 0.25, 0.05);
}

TEST(SignalOps, LoopsJoinWithoutASeam) {
    // A note ringing past the loop's end carries over into its start.
    Signal ring = synth::tone(Waveform::Sine, 441, 1.5f).decay(0.5f);
    Signal loop = Signal::silence(1.0f);
    loop.mix(ring, 0.6f).wrapInto(1.0f);
    ASSERT_EQ(loop.size(), Signal::samplesFor(1.0f));
    // The loop was silent before 0.6 s, so anything at sample 100 can only have come from the tail
    // folded back.
    EXPECT_GT(std::fabs(loop[100]), 0.0f);
    // Low-passed noise cut anywhere has a step; the crossfade joins the end onto the start.
    Signal bed = synth::noise(1.3f, 9).lowPass(300);
    // Measured before the crossfade, as the yardstick for how far this noise moves between
    // neighbouring samples. The 1.3 s bed gives a 1 s loop and 0.3 s to blend.
    double ownStep = test::largestStep(bed.samples());
    bed.crossfadeLoop(1.0f, 0.3f);
    ASSERT_EQ(bed.size(), Signal::samplesFor(1.0f));
    // When the loop plays round, the last sample is followed by the first, so this difference is
    // the step heard at the join.
    double seam = std::fabs(double(bed[0]) - bed[bed.size() - 1]);
    EXPECT_LE(seam, ownStep * 1.5);
}

TEST(SignalOps, DriveKeepsThePeakAndRemoveDcCentres) {
    Signal s = synth::tone(Waveform::Sine, 200, 0.5f).gain(0.5f);
    s.drive(3);
    EXPECT_NEAR(s.peak(), 0.5f, 1e-4);
    EXPECT_GT(test::toneLevel(s.samples(), 600), 0.02);  // odd harmonics from the saturation
    Signal offset = synth::tone(Waveform::Sine, 300, 1.0f).gain(0.5f);
    for (size_t i = 0; i < offset.size(); ++i) offset[i] += 0.2f;
    offset.removeDc();
    // The first half second is left out while the offset dies away. The half second that remains
    // holds 150 whole cycles of 300 Hz, so the sine itself adds nothing to the mean.
    std::vector<float> tail(offset.samples().begin() + 22050, offset.samples().end());
    EXPECT_LT(std::fabs(test::mean(tail)), 0.002);
}

}  // namespace
