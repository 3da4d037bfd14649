// Letting go of sounds nothing uses: the bank's samples of a clip only it holds go and come back
// the same on the next use, while a clip held elsewhere or never made stays as it is; the real
// player lets go of its converted copies of what it is not playing; and a silent run never makes
// a looping sound only to learn a length it has no use for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/core/AssetRelease.h"

namespace {

using eng::ClipPtr;
using eng::SoundBank;

eng::Signal beep() {
    return eng::synth::tone(eng::Waveform::Sine, 440, 0.05f);
}

TEST(SoundRelease, OnlyMadeClipsThatNothingElseHoldsLoseTheirSamples) {
    SoundBank bank;
    int makes = 0;
    for (const char* n : {"Held", "Unheld", "NeverMade"})
        bank.add(n, [&makes] {
            ++makes;
            return beep();
        });
    ClipPtr held = bank.get("Held");
    const std::vector<float> heard = held->samples();
    bank.get("Unheld")->samples();
    ASSERT_EQ(makes, 2);

    EXPECT_EQ(bank.releaseUnheld(), heard.size());
    EXPECT_TRUE(held->made());
    EXPECT_EQ(bank.get("Held"), held);
    EXPECT_FALSE(bank.get("Unheld")->made());
    EXPECT_FALSE(bank.get("NeverMade")->made());

    // Asked for again, it is made again from its recipe: the same sound.
    EXPECT_EQ(bank.get("Unheld")->samples(), heard);
    EXPECT_EQ(makes, 3);
    // Nothing left to let go of but the clip made again.
    held.reset();
    EXPECT_EQ(bank.releaseUnheld(), 2 * heard.size());
}

TEST(SoundRelease, TheStandardBankLetsGoWhenTheGameReleasesUnusedContent) {
    SoundBank& bank = SoundBank::standard();
    bank.add("ReleaseProbe", beep);
    bank.get("ReleaseProbe")->samples();
    eng::AssetRelease::releaseUnused();
    EXPECT_FALSE(bank.get("ReleaseProbe")->made());
}

TEST(SoundRelease, ASilentRunNeverMakesALoopToLearnItsLength) {
    SoundBank bank;
    bool made = false;
    bank.add(
        "Music",
        [&made] {
            made = true;
            return beep();
        },
        true);
    eng::SilentBackend silent;
    const eng::VoiceId v = silent.play(bank.get("Music"), 1, true);
    silent.update(30);
    EXPECT_TRUE(silent.playing(v));
    EXPECT_EQ(silent.playingCount(), 1);
    EXPECT_FALSE(made);
}

TEST(SoundRelease, ThePlayerKeepsTheCopiesOfWhatItIsPlayingOnly) {
    eng::MixerBackend m;
    if (!m.ok()) GTEST_SKIP() << m.error();
    auto clip = [](float seconds) {
        auto c = std::make_shared<eng::Clip>();
        c->setSamples(eng::synth::tone(eng::Waveform::Sine, 220, seconds).take());
        return ClipPtr(c);
    };
    ClipPtr music = clip(1), once = clip(0.05f);
    m.prepare(once);
    const eng::VoiceId v = m.play(music, 0.1f, true);
    ASSERT_NE(v, 0u);
    ASSERT_EQ(m.chunkCount(), 2u);
    eng::AssetRelease::releaseUnused();
    EXPECT_EQ(m.chunkCount(), 1u);
    EXPECT_TRUE(m.playing(v));
    EXPECT_NE(m.play(once, 0.1f, false), 0u);  // converted again when next played
    EXPECT_EQ(m.chunkCount(), 2u);
}

}  // namespace
