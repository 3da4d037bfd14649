/*
 * Tracks voices in a fixed array of slots without making any sound. play fills a slot, update
 * moves one-shots forward in time, and a slot with id 0 is free. A voice whose clip has no samples
 * yet keeps the clip and counts time played; settle turns that into time left when playing or
 * playingCount asks.
 */
#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace eng {

VoiceId SilentBackend::play(const ClipPtr& clip, float volume, bool loop) {
    // Emptiness is checked only on made clips, because reading the samples of another would make
    // them.
    if (!clip || (clip->made() && clip->samples().empty())) return 0;
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.id) {
            slot = &v;
            break;
        }
    // Every voice taken: like a mixer short of channels, the oldest one-shot whose length is not
    // known yet makes way (finding its length would mean making its samples).
    if (!slot)
        for (Voice& v : voices_)
            if (v.clip && !v.loop && (!slot || v.id < slot->id)) slot = &v;
    // Only loops and one-shots of known length are left, and none of them gives way: the new sound
    // is refused with 0.
    if (!slot) return 0;
    *slot = Voice{};
    // Ids count up, which is why the smallest id above means the oldest voice.
    slot->id = next_++;
    if (clip->made())
        slot->left = clip->seconds();
    else
        slot->clip = clip;
    slot->volume = clampVolume(volume);
    slot->loop = loop;
    return slot->id;
}

void SilentBackend::settle() const {
    for (Voice& v : voices_) {
        // A looping voice plays until stopped: its length is never needed, so never made.
        if (!v.id || !v.clip || v.loop) continue;
        // A 2 s clip played for 0.5 s has 1.5 s left; one played for 2.5 s gets -0.5 and its slot
        // is freed below.
        v.left = static_cast<double>(v.clip->seconds()) - v.played;
        v.clip.reset();
        if (!v.loop && v.left <= 1e-9) v = Voice{};
    }
}

const SilentBackend::Voice* SilentBackend::find(VoiceId id) const {
    // Free slots hold id 0, so without this check a search for 0 would return one of them.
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
    settle();
    return find(voice) != nullptr;
}

int SilentBackend::playingCount() const {
    settle();
    int n = 0;
    for (const Voice& v : voices_) n += v.id != 0;
    return n;
}

float SilentBackend::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

void SilentBackend::update(float dt) {
    // The negated comparison also turns away a NaN step, which would spoil the time left for good.
    if (paused_ || !(dt > 0)) return;
    for (Voice& v : voices_) {
        if (!v.id || v.loop) continue;
        if (v.clip) {
            v.played += dt;
            continue;
        }
        v.left -= dt;
        // The small tolerance absorbs rounding from adding up many frame times.
        if (v.left <= 1e-9) v = Voice{};
    }
}

}  // namespace eng
