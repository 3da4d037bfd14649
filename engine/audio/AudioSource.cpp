#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace eng {

AudioSystem* AudioSource::system() const {
    return &gameObject().world().system<AudioSystem>();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    AudioSystem& a = *system();
    if (voice_) a.stop(voice_);
    voice_ = a.play(clip, volume, loop);
    pushed_ = volume;
}

void AudioSource::stop() {
    auto* a = gameObject().world().findSystem<AudioSystem>();
    if (!a) return;
    if (voice_) a->stop(voice_);
    voice_ = 0;
    for (OneShot& s : shots_) {
        if (s.voice) a->stop(s.voice);
        s = OneShot{};
    }
}

bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    auto* a = gameObject().world().findSystem<AudioSystem>();
    return a && a->playing(voice_);
}

void AudioSource::playOneShot(const ClipPtr& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    VoiceId v = system()->play(c, volume * volumeScale, false);
    if (!v) return;
    // The oldest entry gives way: that one-shot just stops following volume changes.
    shots_[nextShot_] = OneShot{v, volumeScale};
    nextShot_ = (nextShot_ + 1) % shots_.size();
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    playOneShot(system()->clip(clipName), volumeScale);
}

void AudioSource::onEnable() {
    if (playOnEnable && clip) play();
}

void AudioSource::onDisable() {
    auto* a = gameObject().world().findSystem<AudioSystem>();
    if (a && voice_) a->stop(voice_);
    voice_ = 0;
    shots_.fill(OneShot{});
}

void AudioSource::lateUpdate() {
    if (volume != pushed_) pushVolume();
}

void AudioSource::pushVolume() {
    pushed_ = volume;
    auto* a = gameObject().world().findSystem<AudioSystem>();
    if (!a) return;
    if (voice_) a->setVolume(voice_, volume);
    // Not asked whether each one-shot still plays: on a silent device that would make a clip
    // never heard only to learn its length. A voice that has ended takes no volume (voice ids
    // are never given twice), and its entry is the next to be reused.
    for (const OneShot& s : shots_)
        if (s.voice) a->setVolume(s.voice, volume * s.scale);
}

void AudioSource::onApplicationPause(bool paused) {
    if (auto* a = gameObject().world().findSystem<AudioSystem>()) a->setPaused(paused);
}

}  // namespace eng
