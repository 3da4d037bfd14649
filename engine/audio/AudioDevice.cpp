#include "engine/audio/AudioDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
struct State {
    std::unique_ptr<AudioBackend> backend;
    std::string reason;
    std::thread maker;  // makes the clips ahead of their first play
    void joinMaker() {
        if (maker.joinable()) maker.join();
    }
    ~State() {
        joinMaker();
        backend.reset();
    }
};
State& state() {
    static State s;
    return s;
}
}  // namespace

AudioBackend& AudioDevice::backend() {
    State& s = state();
    if (!s.backend) open(false);
    return *s.backend;
}

bool AudioDevice::isOpen() {
    return state().backend != nullptr;
}

AudioBackend& AudioDevice::open(bool wantSound) {
    State& s = state();
    s.backend.reset();
    s.reason.clear();
    if (!wantSound) return install(std::make_unique<SilentBackend>());
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        s.reason = "the dummy audio driver is selected";
        return install(std::make_unique<SilentBackend>());
    }
    auto mixer = std::make_unique<MixerBackend>();
    if (!mixer->ok()) {
        s.reason = mixer->error();
        log(LogLevel::Warning, "playing without sound (%s)", s.reason.c_str());
        mixer.reset();
        return install(std::make_unique<SilentBackend>());
    }
    // The clips are made on a worker while the game starts, so neither the first frame nor a
    // first play waits for synthesis (a play that comes first waits only for its own clip).
    s.joinMaker();
    s.maker = std::thread([] { SoundBank::standard().buildAll(); });
    s.backend = std::move(mixer);
    return *s.backend;
}

AudioBackend& AudioDevice::install(std::unique_ptr<AudioBackend> backend) {
    State& s = state();
    s.backend = std::move(backend);
    return *s.backend;
}

const std::string& AudioDevice::silentReason() {
    return state().reason;
}

void AudioDevice::close() {
    state().joinMaker();
    state().backend.reset();
}

}  // namespace eng
