// What a player hears while the game scene loads, recorded by SDL's disk audio driver: three
// loads in a row play the music and nothing else (no template wakes up to board a car), nothing
// clips, and with sound off not one sample is heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "tests/support/FreshProcess.h"

namespace {

namespace fs = std::filesystem;

struct Heard {
    size_t frames = 0;
    size_t clipped = 0;  // stereo frames with a sample at full scale
    int peak = 0;
    bool ok = false;
};

// Loads the game scene three times, a second of frames each at the wall clock's pace (the disk
// driver writes in real time), with the sound setting given, and reads back what was written.
Heard listen(const std::string& part, bool soundOn) {
    const fs::path file =
        fs::temp_directory_path() / ("curbside_" + part + "_" + test::freshProcessToken() + ".raw");
    const int code = test::runInFreshProcess(
        part,
        [&] {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
            eng::AudioDevice::open(true);
            if (!eng::AudioDevice::silentReason().empty()) return 3;
            auto store = eng::Store::inMemory();
            store->setInt(StoreKey::Audio, soundOn ? 0 : 1);
            eng::World world;
            scene::registerScenes(world);
            for (int load = 0; load < 3; ++load) {
                world.loadScene(scene::kGameScene);
                for (int f = 0; f < 60; ++f) {
                    world.tick(1.0f / 60);
                    std::this_thread::sleep_for(std::chrono::milliseconds(16));
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            eng::AudioDevice::close();
            return 0;
        },
        60);
    Heard h;
    if (code != 0) return h;
    std::ifstream raw(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), {});
    fs::remove(file);
    const size_t n = bytes.size() / 4;
    const auto* pcm = reinterpret_cast<const int16_t*>(bytes.data());
    for (size_t i = 0; i < n; ++i) {
        const int l = std::abs(static_cast<int>(pcm[2 * i]));
        const int r = std::abs(static_cast<int>(pcm[2 * i + 1]));
        h.peak = std::max({h.peak, l, r});
        if (l >= 32767 || r >= 32767) ++h.clipped;
    }
    h.frames = n;
    h.ok = true;
    return h;
}

TEST(SilentLoad, ThreeLoadsPlayOnlyTheMusicAndNothingClips) {
    const Heard h = listen("on", true);
    ASSERT_TRUE(h.ok) << "the disk audio driver could not be opened";
    ASSERT_GT(h.frames, 44100u) << "less than a second was written";
    EXPECT_GT(h.peak, 0) << "the music was not heard";
    EXPECT_EQ(h.clipped, 0u);
    // The music loop at its volume peaks near 3000; a door pair on top of it went to full scale.
    EXPECT_LT(h.peak, 6000);
}

TEST(SilentLoad, WithSoundOffNotOneSampleIsHeard) {
    const Heard h = listen("off", false);
    ASSERT_TRUE(h.ok) << "the disk audio driver could not be opened";
    ASSERT_GT(h.frames, 44100u) << "less than a second was written";
    EXPECT_EQ(h.peak, 0);
}

}  // namespace
