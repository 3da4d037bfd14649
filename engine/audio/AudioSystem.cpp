#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/SoundBank.h"

namespace eng {

AudioSystem::AudioSystem(World& world) : world_(world) {
    // Real-time frames mean a window and a player: that is when sound is wanted. Headless runs
    // count frame time instead and stay silent, so they replay exactly.
    if (!AudioDevice::isOpen()) AudioDevice::open(static_cast<bool>(world.clock().realSource));
}

AudioSystem::~AudioSystem() {
    if (AudioDevice::isOpen()) AudioDevice::backend().setEngine(EngineParams{});
}

AudioBackend& AudioSystem::backend() const {
    return AudioDevice::backend();
}

ClipPtr AudioSystem::clip(std::string_view name) const {
    return SoundBank::standard().get(name);
}

VoiceId AudioSystem::play(const ClipPtr& clip, float volume, bool loop) {
    return backend().play(clip, volume, loop);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
    backend().setVolume(voice, volume);
}

void AudioSystem::stop(VoiceId voice) {
    backend().stop(voice);
}

bool AudioSystem::playing(VoiceId voice) const {
    return backend().playing(voice);
}

void AudioSystem::setPaused(bool paused) {
    backend().setPaused(paused);
}

void AudioSystem::attach(EngineSound& engine) {
    engine_ = &engine;
}

void AudioSystem::detach(EngineSound& engine) {
    if (engine_.get() == &engine) engine_ = nullptr;
}

void AudioSystem::lateFrame(float) {
    EngineParams p;
    if (EngineSound* e = engine_.get(); e && e->isActiveAndEnabled()) {
        p.on = true;
        p.rpm = e->rpm;
        p.pitch = e->pitch;
        p.volume = e->volume;
    }
    backend().setEngine(p);
    // Sound runs on real time: a slowed or paused game clock does not stretch it.
    backend().update(world_.clock().unscaledDeltaTime);
}

AudioSystem& audio() {
    return world().system<AudioSystem>();
}

}  // namespace eng
