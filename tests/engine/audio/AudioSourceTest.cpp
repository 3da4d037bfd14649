// Sources and the engine sound as game code uses them, over the silent backend.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/audio/TestSounds.h"

namespace {
using eng::AudioSource;
using eng::ClipPtr;
using eng::EngineSound;

ClipPtr sine(float seconds) {
    auto c = std::make_shared<eng::Clip>();
    c->name = "test";
    c->setSamples(eng::synth::tone(eng::Waveform::Sine, 440, seconds).take());
    return c;
}

class Sources : public ::testing::Test {
  protected:
    void SetUp() override {
        auto b = std::make_unique<eng::SilentBackend>();
        silent = b.get();
        eng::AudioDevice::install(std::move(b));
    }
    void TearDown() override { eng::AudioDevice::close(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.tick(1 / 60.0f);
    }
    AudioSource* source(ClipPtr clip = nullptr, bool loop = false, bool playOnEnable = false) {
        // Set up while inactive, as scene content is, so the settings hold at the first enable.
        eng::GameObject* o = world.create("speaker");
        o->setActive(false);
        auto* s = o->addComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnEnable = playOnEnable;
        o->setActive(true);
        return s;
    }

    eng::SilentBackend* silent = nullptr;
    eng::World world;
};

TEST_F(Sources, OneShotsOverlapAndRingOut) {
    AudioSource* s = source();
    s->volume = 0.8f;
    ClipPtr clip = sine(0.5f);
    s->playOneShot(clip, 0.5f);
    eng::VoiceId first = silent->lastVoice();
    s->playOneShot(clip, 0.5f);
    EXPECT_EQ(silent->playingCount(), 2);
    EXPECT_FLOAT_EQ(silent->volume(first), 0.4f);  // the source's volume × the shot's
    EXPECT_FALSE(s->isPlaying());                  // one-shots are not "the clip"
    frames(20);
    EXPECT_EQ(silent->playingCount(), 2);
    frames(12);  // past half a second
    EXPECT_EQ(silent->playingCount(), 0);
}

TEST_F(Sources, OneShotsByNameFromTheSoundBank) {
    testsounds::install();
    AudioSource* s = source();
    s->playOneShot("Button", 0.5f);
    EXPECT_EQ(silent->playingCount(), 1);
    s->playOneShot("NoSuchSound", 0.5f);  // nothing, quietly
    s->playOneShot(ClipPtr{}, 0.5f);
    EXPECT_EQ(silent->playingCount(), 1);
    EXPECT_NE(eng::audio().clip("Music"), nullptr);
    EXPECT_EQ(eng::audio().clip("music"), nullptr);
}

TEST_F(Sources, LoopingClipPlaysUntilStoppedOrDisabled) {
    AudioSource* s = source(sine(0.2f), true);
    s->play();
    frames(60);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    s->playOneShot(sine(1.0f));
    s->setEnabled(false);  // the clip stops, the one-shot rings out
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(silent->playingCount(), 1);
    s->play();  // a disabled source plays nothing
    s->playOneShot(sine(1.0f));
    EXPECT_EQ(silent->playingCount(), 1);
}

TEST_F(Sources, PlayOnEnableStartsWithEveryEnable) {
    AudioSource* s = source(sine(0.2f), true, true);
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();  // inactive object: nothing
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, VolumeChangesReachWhatIsPlaying) {
    AudioSource* s = source(sine(0.2f), true);
    s->play();
    eng::VoiceId loop = silent->lastVoice();
    s->playOneShot(sine(1.0f), 0.5f);
    eng::VoiceId shot = silent->lastVoice();
    s->volume = 0.3f;  // as the train's rumble fades with distance
    frames(1);
    EXPECT_FLOAT_EQ(silent->volume(loop), 0.3f);
    EXPECT_FLOAT_EQ(silent->volume(shot), 0.15f);
    s->volume = 0;
    frames(1);
    EXPECT_FLOAT_EQ(silent->volume(loop), 0.0f);
    EXPECT_TRUE(s->isPlaying());  // silent, still running
}

TEST_F(Sources, VolumeChangesLeaveClipsNotMadeYetUnmade) {
    // A silent run learns a one-shot's length only when it must: a fading source does not
    // make the clip (tens of milliseconds of synthesis in one frame) to set its volume.
    int made = 0;
    auto lazy = std::make_shared<const eng::Clip>("bell", [&made] {
        ++made;
        return eng::synth::tone(eng::Waveform::Sine, 440, 0.5f).take();
    });
    AudioSource* s = source();
    s->playOneShot(lazy, 0.5f);
    const eng::VoiceId shot = silent->lastVoice();
    for (float v : {0.8f, 0.4f, 0.2f}) {
        s->volume = v;
        frames(1);
        EXPECT_FLOAT_EQ(silent->volume(shot), v * 0.5f);
    }
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(lazy->made());
}

TEST_F(Sources, CopiesTakeSettingsNotWhatIsPlaying) {
    AudioSource* s = source(sine(0.2f), true);
    s->volume = 0.4f;
    s->play();
    eng::GameObject* copy = world.instantiate(s->gameObject());
    auto* c = copy->getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip, s->clip);
    EXPECT_FLOAT_EQ(c->volume, 0.4f);
    EXPECT_FALSE(c->isPlaying());
    world.destroy(copy);
    frames(1);
    EXPECT_TRUE(s->isPlaying());
    world.destroy(&s->gameObject());
    frames(1);
    EXPECT_EQ(silent->playingCount(), 0);
}

TEST_F(Sources, ApplicationPauseHoldsSound) {
    AudioSource* s = source();
    s->playOneShot(sine(0.3f));
    world.setApplicationPaused(true);
    EXPECT_TRUE(silent->paused());
    silent->update(5);
    EXPECT_EQ(silent->playingCount(), 1);
    world.setApplicationPaused(false);
    EXPECT_FALSE(silent->paused());
}

TEST_F(Sources, EngineSoundFollowsTheEnabledSynthesiser) {
    eng::GameObject* car = world.create("car");
    auto* engine = car->addComponent<EngineSound>();
    engine->setEnabled(false);  // as the car's template has it
    frames(1);
    EXPECT_FALSE(silent->engine().on);
    engine->setEnabled(true);
    engine->rpm = 3456;
    engine->pitch = 1.25f;
    engine->volume = 0.6f;
    frames(1);
    eng::EngineParams p = silent->engine();
    EXPECT_TRUE(p.on);
    EXPECT_EQ(p.rpm, 3456);
    EXPECT_FLOAT_EQ(p.pitch, 1.25f);
    EXPECT_FLOAT_EQ(p.volume, 0.6f);
    engine->rpm = 5000;
    frames(1);
    EXPECT_EQ(silent->engine().rpm, 5000);
    car->setActive(false);
    frames(1);
    EXPECT_FALSE(silent->engine().on);
    car->setActive(true);
    frames(1);
    EXPECT_TRUE(silent->engine().on);
    world.destroy(car);
    frames(1);
    EXPECT_FALSE(silent->engine().on);
}

TEST(AudioDevice, SilentWithoutAWindowOrADevice) {
    eng::AudioDevice::close();
    // Nothing opened yet (tests, tools): silence, whatever the machine has.
    EXPECT_FALSE(eng::AudioDevice::backend().audible());
    struct Case {
        const char* driver;
        const char* reason;
    } cases[] = {{"dummy", "dummy"}, {"no-such-driver", ""}};
    for (const Case& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        eng::AudioBackend& b = eng::AudioDevice::open(true);
        EXPECT_FALSE(b.audible()) << c.driver;
        EXPECT_FALSE(eng::AudioDevice::silentReason().empty()) << c.driver;
        EXPECT_NE(eng::AudioDevice::silentReason().find(c.reason), std::string::npos);
        EXPECT_NE(b.play(sine(0.1f), 1, false), 0u);  // keeps the books all the same
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioDevice::close();
    {
        // A headless World counts frame time: its sound service opens the silent backend.
        eng::World w;
        eng::audio();
        EXPECT_FALSE(eng::AudioDevice::backend().audible());
        EXPECT_TRUE(eng::AudioDevice::silentReason().empty());
    }
    eng::AudioDevice::close();
    {
        // A windowed one follows the wall clock and asks for a device (here the dummy driver).
        eng::World w;
        w.clock().realSource = [] { return 0.0; };
        eng::audio();
        EXPECT_NE(eng::AudioDevice::silentReason().find("dummy"), std::string::npos);
    }
    eng::AudioDevice::close();
}

}  // namespace
