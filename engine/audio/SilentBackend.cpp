#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace eng {

VoiceId SilentBackend::play(const ClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    for (Voice& v : voices_) {
        if (v.id) continue;
        v.id = next_++;
        v.left = clip->seconds();
        v.volume = clampVolume(volume);
        v.loop = loop;
        return v.id;
    }
    return 0;
}

const SilentBackend::Voice* SilentBackend::find(VoiceId id) const {
    if (!id) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

SilentBackend::Voice* SilentBackend::find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const SilentBackend*>(this)->find(id));
}

void SilentBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = clampVolume(volume);
}

void SilentBackend::stop(VoiceId voice) {
    if (Voice* v = find(voice)) *v = Voice{};
}

void SilentBackend::stopAll() {
    voices_.fill(Voice{});
}

bool SilentBackend::playing(VoiceId voice) const {
    return find(voice) != nullptr;
}

int SilentBackend::playingCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.id != 0;
    return n;
}

float SilentBackend::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

void SilentBackend::update(float dt) {
    if (paused_ || !(dt > 0)) return;
    for (Voice& v : voices_) {
        if (!v.id || v.loop) continue;
        v.left -= dt;
        if (v.left <= 1e-9) v = Voice{};
    }
}

}  // namespace eng
