// The game's sound set: every name the game plays exists, and every clip is in range, audible,
// centred, click-free at its ends (or seamless, for loops) and the same on every run.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/SoundBank.h"
#include "game/sound/recipes/SoundSet.h"
#include "tests/engine/audio/Measure.h"

namespace {
using eng::SoundBank;

// The standard bank holds the game's set, as in a run of the game.
const bool kInstalled = (sounds::installGameSounds(), true);

struct Expect {
    const char* name;
    float shortest, longest;  // seconds
    bool loops;
};

// Every sound the game asks for by name, with the length it should have.
const Expect kSounds[] = {
    {"Button", 0.03f, 0.3f, false},        {"Beep", 0.1f, 0.6f, false},
    {"CarCrash", 0.5f, 2.0f, false},       {"PopUpVanish", 0.08f, 0.6f, false},
    {"DoorOpen", 0.1f, 0.8f, false},       {"DoorClose", 0.1f, 0.8f, false},
    {"CarSelection", 0.15f, 1.2f, false},  {"CarUnlock", 0.5f, 2.5f, false},
    {"DropOff", 0.3f, 1.6f, false},        {"PickUp", 0.3f, 1.6f, false},
    {"MoneyCollect", 0.4f, 2.0f, false},   {"Finish", 0.8f, 2.5f, false},
    {"Money", 0.2f, 1.0f, false},          {"PickUpPanel", 0.2f, 1.2f, false},
    {"RewardedButton", 0.4f, 2.0f, false}, {"FireWork", 0.8f, 1.8f, false},
    {"TrainHorn", 0.6f, 2.0f, false},      {"TrainRumble", 1.0f, 5.0f, true},
    {"Countdown", 0.5f, 2.0f, true},       {"Music", 15.0f, 60.0f, true},
    {"MusicCalm", 15.0f, 60.0f, true},
};

TEST(SoundBank, EveryClipIsInRangeAudibleAndClean) {
    SoundBank& bank = SoundBank::standard();
    for (const Expect& e : kSounds) {
        SCOPED_TRACE(e.name);
        eng::ClipPtr clip = bank.get(e.name);
        ASSERT_NE(clip, nullptr);
        const std::vector<float>& x = clip->samples();
        EXPECT_EQ(clip->name, e.name);
        EXPECT_EQ(clip->loops, e.loops);
        EXPECT_GE(clip->seconds(), e.shortest);
        EXPECT_LE(clip->seconds(), e.longest);
        // Headroom: nothing above -1 dBFS, so overlapping sounds and the device's conversion
        // do not clip; and loud enough to hear.
        EXPECT_LE(test::dbfs(test::peak(x)), -1.0);
        EXPECT_GE(test::dbfs(test::peak(x)), -12.0);
        EXPECT_GE(test::dbfs(test::rms(x)), -40.0);
        EXPECT_LT(std::fabs(test::mean(x)), 0.002);
        for (float v : x) ASSERT_TRUE(std::isfinite(v));
        if (e.loops) {
            // The repeat joins as smoothly as the clip runs on either side of the join.
            const size_t near = 441;  // 10 ms
            double local =
                std::max(test::largestStep(x, 1, near), test::largestStep(x, x.size() - near));
            double seam = std::fabs(double(x.front()) - x.back());
            EXPECT_LE(seam, std::max(2 * local, 0.002));
        } else {
            // Starts and ends at rest: no click when it starts or stops.
            EXPECT_LT(std::fabs(x.front()), 0.005);
            EXPECT_LT(std::fabs(x.back()), 0.005);
        }
    }
}

TEST(SoundBank, UnknownNamesGiveNothingAndClipsAreMadeOnce) {
    SoundBank& bank = SoundBank::standard();
    EXPECT_EQ(bank.get("NoSuchSound"), nullptr);
    EXPECT_EQ(bank.get("button"), nullptr);  // names are exact
    EXPECT_FALSE(bank.has(""));
    EXPECT_EQ(bank.get("Money"), bank.get("Money"));
    // Asking for a clip makes nothing; its samples are made when first used.
    SoundBank fresh;
    sounds::addGameSounds(fresh);
    EXPECT_FALSE(fresh.get("CarCrash")->made());
    EXPECT_FALSE(fresh.get("CarCrash")->samples().empty());
    EXPECT_TRUE(fresh.get("CarCrash")->made());
    std::vector<std::string> names = bank.names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), std::size(kSounds));
}

TEST(SoundBank, AClipAskedForFromSeveralThreadsIsMadeOnce) {
    SoundBank bank;
    std::atomic<int> made{0};
    bank.add("Slow", [&] {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return eng::Signal::silence(0.1f);
    });
    bank.add("Other", [] { return eng::Signal::silence(0.2f); });
    eng::ClipPtr seen[4];
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back([&] {
            s = bank.get("Slow");
            s->samples();
        });
    // Another clip is not held up by the slow one.
    EXPECT_NEAR(bank.get("Other")->seconds(), 0.2f, 1e-4);
    for (auto& t : threads) t.join();
    EXPECT_EQ(made.load(), 1);
    for (auto& s : seen) EXPECT_EQ(s, seen[0]);
    bank.buildAll();
    EXPECT_EQ(made.load(), 1);
}

TEST(SoundBank, ClipsAreTheSameOnEveryRun) {
    SoundBank fresh;
    sounds::addGameSounds(fresh);
    for (const char* name : {"CarCrash", "FireWork", "TrainRumble"})
        EXPECT_EQ(fresh.get(name)->samples(), SoundBank::standard().get(name)->samples()) << name;
}

TEST(SoundBank, MusicIsInTuneAndKeepsTheBeat) {
    // The main loop is in C major at 118 beats a minute: C, E and G ring far above the notes
    // outside the key, and the loop is a whole number of bars.
    eng::ClipPtr music = SoundBank::standard().get("Music");
    const std::vector<float>& x = music->samples();
    double inKey = 0, outOfKey = 0;
    for (double midi : {72.0, 76.0, 79.0})
        inKey += test::toneLevel(x, 440 * std::pow(2, (midi - 69) / 12));
    for (double midi : {73.0, 75.0, 78.0})
        outOfKey += test::toneLevel(x, 440 * std::pow(2, (midi - 69) / 12));
    EXPECT_GT(inKey, outOfKey * 3);
    double bars = music->seconds() / (4 * 60.0 / 118);
    EXPECT_NEAR(bars, std::round(bars), 1e-3);
}

}  // namespace
