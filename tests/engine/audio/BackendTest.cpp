// Both backends take the same calls and keep the same books; the silent one also keeps time
// by the frames it is given, and the real one mixes what it plays.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/Synth.h"
#include "tests/engine/audio/Measure.h"

namespace {
using eng::AudioBackend;
using eng::ClipPtr;
using eng::EngineParams;
using eng::VoiceId;

// Each call makes a fresh clip. The 5 ms fades bring both ends down to zero, so starting or ending
// one does not itself step the output.
ClipPtr sine(float hz, float seconds) {
    auto c = std::make_shared<eng::Clip>();
    c->name = "sine";
    c->setSamples(
        eng::synth::tone(eng::Waveform::Sine, hz, seconds).fadeIn(0.005f).fadeOut(0.005f).take());
    return c;
}

// Blocks for real time. The mixer plays on SDL's audio thread by the wall clock, so tests have to
// wait for it, whereas the silent backend moves on through update().
void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

enum class Kind { Silent, Mixer };

// Every TEST_P below runs once per Kind against a fresh backend, so its expectations must hold for
// both. Where the two need different treatment, the body asks GetParam().
class Backends : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        if (GetParam() == Kind::Silent) {
            backend = std::make_unique<eng::SilentBackend>();
            return;
        }
        auto m = std::make_unique<eng::MixerBackend>();
        // A skip raised in SetUp keeps the test body from running, so no body meets the null
        // backend left behind here.
        if (!m->ok()) GTEST_SKIP() << "no SDL_mixer device: " << m->error();
        backend = std::move(m);
    }
    std::unique_ptr<AudioBackend> backend;
};

TEST_P(Backends, OneShotsOverlapAndStopOnTheirOwn) {
    // Two seconds is far longer than the test takes, so on the real device neither voice can run
    // out before the counts are checked.
    ClipPtr clip = sine(440, 2.0f);
    VoiceId a = backend->play(clip, 0.5f, false);
    VoiceId b = backend->play(clip, 0.5f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->playing(a));
    EXPECT_TRUE(backend->playing(b));
    EXPECT_EQ(backend->playingCount(), 2);
    backend->stop(a);
    EXPECT_FALSE(backend->playing(a));
    EXPECT_TRUE(backend->playing(b));
    backend->stop(a);  // twice is harmless
    EXPECT_EQ(backend->playingCount(), 1);
    backend->stopAll();
    EXPECT_EQ(backend->playingCount(), 0);
}

TEST_P(Backends, AFullHouseDropsTheNextSoundUntilOneEnds) {
    ClipPtr clip = sine(440, 2.0f);
    std::vector<VoiceId> ids;
    // The long clip keeps the first voices busy while the rest are started, so all kVoices places
    // are taken at once.
    for (int i = 0; i < AudioBackend::kVoices; ++i) ids.push_back(backend->play(clip, 0.1f, false));
    for (VoiceId id : ids) ASSERT_NE(id, 0u);
    EXPECT_EQ(backend->play(clip, 0.1f, false), 0u);
    backend->stop(ids[3]);
    // The freed place must serve at once: there is no update() or wait between the stop and this
    // play.
    VoiceId again = backend->play(clip, 0.1f, false);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, ids[3]);  // a finished voice's id is never reused
    EXPECT_FALSE(backend->playing(ids[3]));
    backend->stopAll();
}

TEST_P(Backends, LoopsPlayUntilStoppedThenFreeTheirPlace) {
    // The clip lasts 0.05 s and the loop below covers 12 / 60 = 0.2 s, about four passes. A voice
    // that wrongly played once would be gone by then.
    ClipPtr clip = sine(330, 0.05f);
    VoiceId loop = backend->play(clip, 0.3f, true);
    ASSERT_NE(loop, 0u);
    for (int i = 0; i < 12; ++i) {  // 0.2 s: the clip has repeated several times
        backend->update(1 / 60.0f);
        if (GetParam() == Kind::Mixer) sleepMs(17);
    }
    EXPECT_TRUE(backend->playing(loop));
    backend->setVolume(loop, 0.8f);
    backend->stop(loop);
    EXPECT_FALSE(backend->playing(loop));
    // Once the fade-out is done its channel serves again: all of them can be filled.
    if (GetParam() == Kind::Mixer) sleepMs(120);
    backend->update(1 / 60.0f);
    int started = 0;
    // Started as loops because a 0.05 s one-shot could end and free its place during the filling,
    // which would hide a channel that never came back. Each non-zero id adds one to the count.
    for (int i = 0; i < AudioBackend::kVoices; ++i) started += backend->play(clip, 0.1f, true) != 0;
    EXPECT_EQ(started, AudioBackend::kVoices);
    backend->stopAll();
}

TEST_P(Backends, AcceptsEverything) {
    const float nan = std::nanf("");
    ClipPtr clip = sine(440, 0.5f);
    auto empty = std::make_shared<eng::Clip>();
    // The rows run in order on one backend, so state carries over. The loop started by the "volume
    // above 1" row is left running, and the last row has to clear whatever remains.
    struct Call {
        const char* what;
        std::function<void(AudioBackend&)> run;
    } calls[] = {
        {"no clip", [](AudioBackend& b) { EXPECT_EQ(b.play(nullptr, 1, false), 0u); }},
        {"empty clip", [&](AudioBackend& b) { EXPECT_EQ(b.play(empty, 1, true), 0u); }},
        {"NaN volume", [&](AudioBackend& b) { EXPECT_NE(b.play(clip, nan, false), 0u); }},
        {"volume below 0", [&](AudioBackend& b) { EXPECT_NE(b.play(clip, -3, false), 0u); }},
        {"volume above 1", [&](AudioBackend& b) { EXPECT_NE(b.play(clip, 9, true), 0u); }},
        {"no voice",
         [](AudioBackend& b) {
             b.setVolume(0, 1);
             b.stop(0);
             EXPECT_FALSE(b.playing(0));
         }},
        {"unknown voice",
         [](AudioBackend& b) {
             b.setVolume(987654321, 0.5f);
             b.stop(987654321);
             EXPECT_FALSE(b.playing(987654321));
         }},
        {"odd engine",
         [=](AudioBackend& b) {
             b.setEngine(EngineParams{true, -100, nan, 50});
             b.setEngine(EngineParams{true, 1 << 30, -1, nan});
             // Default parameters switch the engine off again, which the check after the table
             // relies on.
             b.setEngine(EngineParams{});
         }},
        {"odd frame times",
         [=](AudioBackend& b) {
             b.update(-1);
             b.update(nan);
             b.update(0);
             b.update(1e9f);
         }},
        {"pause twice, resume twice",
         [&](AudioBackend& b) {
             b.setPaused(true);
             b.setPaused(true);
             EXPECT_TRUE(b.paused());
             VoiceId v = b.play(clip, 1, false);  // starts held
             EXPECT_TRUE(b.playing(v));
             b.stop(v);
             // Resumed before the row ends, because the later rows and the final check share this
             // backend.
             b.setPaused(false);
             b.setPaused(false);
             EXPECT_FALSE(b.paused());
         }},
        {"stop everything twice",
         [](AudioBackend& b) {
             b.stopAll();
             b.stopAll();
             EXPECT_EQ(b.playingCount(), 0);
         }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        c.run(*backend);
    }
    EXPECT_EQ(backend->engine().on, false);
}

// The empty first argument gives no prefix, and the lambda names each variant, as in
// Backends.AcceptsEverything/Silent.
INSTANTIATE_TEST_SUITE_P(, Backends, ::testing::Values(Kind::Silent, Kind::Mixer),
                         [](const auto& info) {
                             return info.param == Kind::Silent ? "Silent" : "Mixer";
                         });

TEST(SilentBackend, KeepsTimeByTheFramesItIsGiven) {
    eng::SilentBackend b;
    VoiceId v = b.play(sine(440, 0.5f), 0.5f, false);
    VoiceId loop = b.play(sine(440, 0.1f), 0.5f, true);
    for (int i = 0; i < 29; ++i) b.update(1 / 60.0f);  // 0.483 s
    EXPECT_TRUE(b.playing(v));
    b.setPaused(true);
    // Ten seconds of frames, twenty times the clip's length, so any time counted while paused
    // would end the voice.
    for (int i = 0; i < 600; ++i) b.update(1 / 60.0f);  // paused: time stands still
    EXPECT_TRUE(b.playing(v));
    b.setPaused(false);
    b.update(1 / 60.0f);
    b.update(1 / 60.0f);  // 0.517 s
    EXPECT_FALSE(b.playing(v));
    EXPECT_TRUE(b.playing(loop));
    EXPECT_FLOAT_EQ(b.volume(loop), 0.5f);
    // A volume above 1 is held to 1, as the next line reads back.
    b.setVolume(loop, 2);
    EXPECT_FLOAT_EQ(b.volume(loop), 1.0f);
}

// Voice ids and playing counts go into one list, so a difference in either fails. Ids must
// therefore start afresh with each backend rather than run on across instances. With a 0.3 s clip
// (18 frames) started every 7 frames, up to about three overlap.
TEST(SilentBackend, SameCallsSameAnswers) {
    auto run = [] {
        eng::SilentBackend b;
        ClipPtr clip = sine(440, 0.3f);
        std::vector<VoiceId> out;
        for (int f = 0; f < 120; ++f) {
            if (f % 7 == 0) out.push_back(b.play(clip, 0.5f, false));
            b.update(1 / 60.0f);
            out.push_back(static_cast<VoiceId>(b.playingCount()));
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

// The second backend is built while the first still holds the device. It must report why it failed
// and still take calls, with play() answering 0.
TEST(MixerBackend, OnlyOneDeviceAtATime) {
    eng::MixerBackend first;
    if (!first.ok()) GTEST_SKIP() << first.error();
    eng::MixerBackend second;
    EXPECT_FALSE(second.ok());
    EXPECT_FALSE(second.error().empty());
    EXPECT_EQ(second.play(sine(440, 0.1f), 1, false), 0u);
}

TEST(MixerBackend, FinishedSoundsFreeTheirChannelsWithoutUpkeep) {
    eng::MixerBackend m;
    if (!m.ok()) GTEST_SKIP() << m.error();
    ClipPtr blip = sine(440, 0.03f);
    // Fills every place with 0.03 s blips, so the play after the wait succeeds only if play()
    // itself notices that voices have finished.
    for (int i = 0; i < AudioBackend::kVoices; ++i) ASSERT_NE(m.play(blip, 0.1f, false), 0u);
    sleepMs(200);  // all have played out; nobody called update()
    EXPECT_NE(m.play(blip, 0.1f, false), 0u);
    EXPECT_EQ(m.playingCount(), 1);
}

// Plays through SDL's disk driver, which writes the mixed output to a file in real time, and
// gives back what was written (left channel).
class Recorded : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string before the setenv below, which may invalidate the pointer getenv
        // returned.
        const char* d = std::getenv("SDL_AUDIODRIVER");
        savedDriver_ = d ? d : "";
        file_ = (std::filesystem::temp_directory_path() /
                 ("curbside-audio-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)) + ".raw"))
                    .string();
        // SDL reads these variables when the device is opened, so they must be set before record()
        // builds its mixer.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override {
        if (savedDriver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        std::filesystem::remove(file_);
    }
    // Opens a mixer, runs the calls, lets the sound go on for ms more, then reads the file back.
    // An empty result means the device did not open or nothing was written, and callers skip on
    // it.
    std::vector<float> record(const std::function<void(eng::MixerBackend&)>& play, int ms) {
        std::vector<float> out;
        {
            // The inner scope destroys the mixer, closing the device and its file, before the file
            // is read.
            eng::MixerBackend m;
            if (!m.ok()) return out;
            play(m);
            sleepMs(ms);
        }
        std::ifstream f(file_, std::ios::binary);
        // One frame is two signed 16-bit samples, left then right. Dividing by 32768 maps the left
        // one to -1 up to just under 1.
        int16_t frame[2];
        while (f.read(reinterpret_cast<char*>(frame), sizeof frame))
            out.push_back(static_cast<float>(frame[0]) / 32768.0f);
        return out;
    }
    // The stretch where the recording is not silent.
    static std::pair<size_t, size_t> heard(const std::vector<float>& x) {
        // Trims from both ends only, so quiet spots in the middle stay. A wholly silent recording
        // gives a == b, and the callers' length checks then fail.
        size_t a = 0, b = x.size();
        while (a < b && std::fabs(x[a]) < 0.01f) ++a;
        while (b > a && std::fabs(x[b - 1]) < 0.01f) --b;
        return {a, b};
    }

    std::string savedDriver_, file_;
};

TEST_F(Recorded, OverlappingOneShotsMixAtTheirVolumes) {
    ClipPtr low = sine(440, 0.4f), high = sine(660, 0.4f);
    std::vector<float> x = record(
        [&](eng::MixerBackend& m) {
            m.play(low, 0.5f, false);
            m.play(high, 0.25f, false);
        },
        700);
    if (x.empty()) GTEST_SKIP() << "no disk audio driver";
    auto [a, b] = heard(x);
    ASSERT_GT(b - a, 15000u) << "nothing was heard";
    // The middle of the stretch, where both play.
    size_t mid = (a + b) / 2, half = 4000;
    // These are unsigned, so mid - half would wrap round to a huge offset if the middle lay too
    // near the start.
    ASSERT_GT(mid, half);
    // 8000 samples resolve about 5.5 Hz at 44100 a second, so tones 220 Hz apart do not leak into
    // each other's reading.
    double l = test::toneLevel(x.data() + mid - half, 2 * half, 440);
    double h = test::toneLevel(x.data() + mid - half, 2 * half, 660);
    // At volume 0.5 the low tone should read 0.5 × 0.5 = 0.25, and dividing by 0.5 gives the
    // volume back. The high one reads 0.125, giving 0.25.
    EXPECT_NEAR(l / 0.5, 0.5, 0.06);  // the window reads a full-scale sine as 0.5
    EXPECT_NEAR(h / 0.5, 0.25, 0.04);
    // The two peaks add up to at most 0.5 + 0.25 = 0.75, so more than 0.8 would mean extra gain.
    EXPECT_LT(test::peak(x), 0.8);
}

TEST_F(Recorded, LoopVolumeChangesAndStopsGlide) {
    // A loud loop turned down hard, then stopped: neither may step the output.
    auto loopClip = std::make_shared<eng::Clip>();
    // Built without sine()'s fades, which would dip the level at every pass. Whole cycles make the
    // end meet the start without a step.
    loopClip->setSamples(
        eng::synth::tone(eng::Waveform::Sine, 440, 0.1f).take());  // 44 whole cycles
    loopClip->loops = true;
    std::vector<float> x = record(
        [&](eng::MixerBackend& m) {
            VoiceId v = m.play(loopClip, 0.8f, true);
            sleepMs(250);
            m.setVolume(v, 0.1f);
            sleepMs(150);
            m.setVolume(v, 0.8f);
            sleepMs(150);
            // Stopped while back at 0.8, where a sudden cut would make the largest step.
            m.stop(v);
            sleepMs(100);
            m.update(0.1f);
            EXPECT_EQ(m.playingCount(), 0);
        },
        100);
    if (x.empty()) GTEST_SKIP() << "no disk audio driver";
    auto [a, b] = heard(x);
    ASSERT_GT(b - a, 20000u) << "nothing was heard";
    // A sine's steepest step is 2π × frequency / rate × amplitude, here about 0.05 at 44100
    // samples a second. An unsmoothed change from 0.8 to 0.1 at a crest would jump 0.7.
    const double ownStep = 2 * std::numbers::pi * 440 / eng::kSampleRate * 0.8;
    EXPECT_LE(test::largestStep(x), ownStep * 1.1);
}

TEST_F(Recorded, EngineSoundIsMixedIntoTheOutput) {
    std::vector<float> x = record(
        [](eng::MixerBackend& m) {
            m.setEngine(EngineParams{true, 4500, 1, 0.8f});
        },
        700);
    if (x.empty()) GTEST_SKIP() << "no disk audio driver";
    auto [a, b] = heard(x);
    ASSERT_GT(b - a, 10000u) << "the engine was not heard";
    // Measures the last 10000 heard samples, well clear of the start. The length check above keeps
    // b - 10000 from going below zero.
    std::vector<float> part(x.begin() + static_cast<std::ptrdiff_t>(b - 10000),
                            x.begin() + static_cast<std::ptrdiff_t>(b));
    // 4500 rpm: firing at 150 Hz.
    EXPECT_GT(test::toneLevel(part, 150) + test::toneLevel(part, 300), 0.05);
    // 170 Hz lies between the engine's harmonics at 150 and 225 Hz, so a low reading shows that
    // the sound is the engine's notes and not broad noise.
    EXPECT_LT(test::toneLevel(part, 170), 0.01);
}

}  // namespace
