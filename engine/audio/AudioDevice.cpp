#include "engine/audio/AudioDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundBank.h"

namespace eng {
namespace {
struct State {
    std::unique_ptr<AudioBackend> backend;
    std::string reason;
    ~State() { backend.reset(); }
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
        std::fprintf(stderr, "curbside: playing without sound (%s)\n", s.reason.c_str());
        mixer.reset();
        return install(std::make_unique<SilentBackend>());
    }
    // Make and convert every clip now rather than at its first play.
    SoundBank::standard().buildAll();
    for (const std::string& name : SoundBank::standard().names())
        mixer->prepare(SoundBank::standard().get(name));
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
    state().backend.reset();
}

}  // namespace eng
