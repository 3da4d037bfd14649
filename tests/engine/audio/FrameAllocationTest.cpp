// Steady sound work in a frame (sources changing volume, one-shots, the engine's revs) must not
// touch the heap: this program counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/support/CountingNew.h"

namespace {
auto& g_counting = testalloc::counting;
auto& g_allocations = testalloc::allocations;
}  // namespace

namespace {

// What the game does every frame: a rumble fading with distance, beeps now and then, the revs.
class Driver : public eng::Cloneable<Driver> {
  public:
    eng::AudioSource* rumble = nullptr;
    eng::AudioSource* effects = nullptr;
    eng::EngineSound* engine = nullptr;
    eng::ClipPtr beep;
    int frame = 0;
    void update() override {
        ++frame;
        rumble->volume = 0.5f + 0.25f * static_cast<float>(frame % 20) / 20;
        engine->rpm = 900 + (frame * 37) % 6000;
        if (frame % 10 == 0) effects->playOneShot(beep, 0.5f);
    }
};

void runSteadyFrames(eng::World& world) {
    eng::GameObject* o = world.create("sound");
    auto* d = o->addComponent<Driver>();
    testsounds::install();
    d->beep = eng::audio().clip("Beep");
    d->effects = o->addComponent<eng::AudioSource>();
    d->rumble = o->addComponent<eng::AudioSource>();
    d->rumble->clip = eng::audio().clip("TrainRumble");
    d->rumble->loop = true;
    d->rumble->play();
    d->engine = o->addComponent<eng::EngineSound>();
    for (int i = 0; i < 120; ++i) world.tick(1 / 60.0f);  // warm up: clips made, books full
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 600; ++i) world.tick(1 / 60.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

TEST(AudioFrames, SteadyFramesDoNotAllocateSilently) {
    eng::AudioDevice::install(std::make_unique<eng::SilentBackend>());
    {
        eng::World world;
        runSteadyFrames(world);
    }
    eng::AudioDevice::close();
}

TEST(AudioFrames, SteadyFramesDoNotAllocateOnTheMixer) {
    auto mixer = std::make_unique<eng::MixerBackend>();
    if (!mixer->ok()) GTEST_SKIP() << mixer->error();
    eng::AudioDevice::install(std::move(mixer));
    {
        eng::World world;
        runSteadyFrames(world);
    }
    eng::AudioDevice::close();
}

}  // namespace
