/*
 * Plays clips on SDL_mixer channels and adds the engine tone to the finished mix. The game's calls
 * start, change and stop voices, while the audio thread runs gainEffect() and postMix(); volumes
 * and engine settings pass between them in atomics. A voice id packs a channel number with a
 * serial, and channelOf() turns it back into a channel or rejects it. update() must keep being
 * called, because stopping a loop normally just starts a fade and the channel is halted there
 * afterwards.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/AssetRelease.h"

namespace eng {
namespace {
std::atomic<bool> g_mixerOpen{false};
// A full-scale gain change takes 20 ms, too quick to notice and slow enough not to click.
constexpr float kGainStep = 1.0f / (0.02f * kSampleRate);
// The low bits of a VoiceId hold the channel, so kVoices must not exceed 256.
constexpr int kChannelBits = 8;
}  // namespace

MixerBackend::MixerBackend() {
    // Claims the single device in one atomic step. This failure leaves the flag set because it
    // belongs to the other instance; the later failures clear it again.
    if (g_mixerOpen.exchange(true)) {
        error_ = "the sound device is already open";
        return;
    }
    mix_ = MixerLibrary::get(error_);
    if (!mix_) {
        g_mixerOpen = false;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        g_mixerOpen = false;
        return;
    }
    // No format changes allowed: SDL converts for the device, so clips are made for one format.
    if (mix_->OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
        return;
    }
    mix_->AllocateChannels(kVoices);
    // From here the audio thread may call postMix() with this object, so the destructor unhooks it
    // before any member goes away.
    mix_->SetPostMix(&MixerBackend::postMix, this);
    open_ = true;
    releaser_ = AssetRelease::add([this] { releaseIdleChunks(); });
}

MixerBackend::~MixerBackend() {
    if (!open_) return;
    // The callback captured this, so it must be gone before the object is.
    AssetRelease::remove(releaser_);
    // After SDL_Quit the device is already gone; only our memory is left to free.
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        mix_->SetPostMix(nullptr, nullptr);
        mix_->HaltChannel(-1);
    }
    // The chunks point into the pcm buffers, so they are freed before chunks_ drops that memory,
    // and after the channels have been halted.
    for (auto& [clip, c] : chunks_) mix_->FreeChunk(c.chunk);
    chunks_.clear();
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        mix_->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_mixerOpen = false;
}

// Returns the cached stereo copy of a clip, converting it on first use. The map is keyed by the
// clip's address; the entry's ClipPtr keeps the clip alive, so that address cannot be reused by
// another clip meanwhile.
Mix_Chunk* MixerBackend::chunkFor(const ClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    Chunk c;
    c.clip = clip;
    const std::vector<float>& samples = clip->samples();
    c.pcm.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        float x = std::clamp(samples[i], -1.0f, 1.0f);
        auto v = static_cast<int16_t>(std::lround(x * 32767.0f));
        c.pcm[2 * i] = v;
        c.pcm[2 * i + 1] = v;
    }
    // QuickLoad_RAW keeps a pointer to the samples instead of copying them. Moving c into the map
    // below is fine, since a moved vector keeps its buffer.
    c.chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                  static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
    if (!c.chunk) return nullptr;
    Mix_Chunk* out = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return out;
}

void MixerBackend::releaseIdleChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool playing = false;
        // A paused channel still counts as playing, so a pause does not cost a held sound its
        // samples.
        for (int ch = 0; ch < kVoices && !playing; ++ch)
            playing = mix_->Playing(ch) && mix_->GetChunk(ch) == it->second.chunk;
        if (playing) {
            ++it;
            continue;
        }
        mix_->FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

void MixerBackend::prepare(const ClipPtr& clip) {
    if (open_ && clip && !clip->samples().empty()) chunkFor(clip);
}

VoiceId MixerBackend::play(const ClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip || clip->samples().empty()) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // A channel is free once the mixer has finished with it, even if update() has not yet
    // been round to clear our note of it.
    int ch = -1;
    for (int i = 0; i < kVoices; ++i)
        if (!mix_->Playing(i)) {
            if (channels_[static_cast<size_t>(i)].voice) release(i);
            ch = i;
            break;
        }
    if (ch < 0) return 0;
    auto slot = static_cast<size_t>(ch);
    float v = clampVolume(volume);
    if (loop) {
        // The channel is idle, so the audio thread does not touch its gain until the effect is
        // registered (which takes the audio lock).
        gains_[slot].target = v;
        gains_[slot].current = v;
        gains_[slot].silentNow = false;
        // Full mixer volume, because gainEffect() does all the scaling for a loop. One-shots use
        // the mixer's own volume instead, and setVolume() makes the same split.
        mix_->Volume(ch, MIX_MAX_VOLUME);
        if (!mix_->RegisterEffect(ch, &MixerBackend::gainEffect, nullptr, &gains_[slot])) return 0;
    } else {
        mix_->Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }
    if (mix_->PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) != ch) {
        mix_->UnregisterAllEffects(ch);
        return 0;
    }
    if (paused_) mix_->Pause(ch);  // a sound started during a pause waits for the resume
    // Serial 1 on channel 3 gives (1 << 8) | 3 = 259. The serial starts at 1, so these ids do not
    // collide with 0, which means no voice.
    VoiceId id = (serial_++ << kChannelBits) | static_cast<VoiceId>(ch);
    channels_[slot] = Channel{id, loop, false};
    return id;
}

// Finds the channel of a live voice, or -1. For 259 the low bits give channel 3, whose stored id
// must match in full, so an old id fails once the channel has been reused. A loop that is fading
// out already counts as gone.
int MixerBackend::channelOf(VoiceId voice) const {
    if (!voice) return -1;
    auto ch = static_cast<int>(voice & ((1u << kChannelBits) - 1));
    if (ch >= kVoices) return -1;
    const Channel& c = channels_[static_cast<size_t>(ch)];
    return c.voice == voice && !c.stopping ? ch : -1;
}

void MixerBackend::setVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    float v = clampVolume(volume);
    if (channels_[static_cast<size_t>(ch)].loop)
        gains_[static_cast<size_t>(ch)].target = v;
    else
        mix_->Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerBackend::release(int ch) {
    mix_->HaltChannel(ch);  // also drops the channel's effects
    channels_[static_cast<size_t>(ch)] = Channel{};
}

void MixerBackend::stop(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Channel& c = channels_[static_cast<size_t>(ch)];
    // A paused channel is not mixed, so its effect could not carry out the fade; it is halted at
    // once instead.
    if (c.loop && !paused_) {
        // Fade out in the effect; update() halts the channel once it is silent.
        c.stopping = true;
        gains_[static_cast<size_t>(ch)].target = 0;
    } else {
        release(ch);
    }
}

void MixerBackend::stopAll() {
    if (!open_) return;
    for (int ch = 0; ch < kVoices; ++ch)
        if (channels_[static_cast<size_t>(ch)].voice)
            stop(channels_[static_cast<size_t>(ch)].voice);
}

bool MixerBackend::playing(VoiceId voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && mix_->Playing(ch);
}

int MixerBackend::playingCount() const {
    int n = 0;
    for (int ch = 0; ch < kVoices; ++ch)
        n += channelOf(channels_[static_cast<size_t>(ch)].voice) >= 0 && mix_->Playing(ch);
    return n;
}

void MixerBackend::setEngine(const EngineParams& params) {
    // Kept as given, even while paused, so that setPaused() can apply it again on resume.
    engine_ = params;
    engineRpm_ = params.rpm;
    enginePitch_ = params.pitch;
    engineVolume_ = params.on && !paused_ ? clampVolume(params.volume) : 0.0f;
}

void MixerBackend::setPaused(bool paused) {
    if (!open_ || paused == paused_) return;
    paused_ = paused;
    if (paused)
        mix_->Pause(-1);
    else
        mix_->Resume(-1);
    // Pausing channels does not hold the post-mix hook, so the engine is muted or restored through
    // its volume.
    setEngine(engine_);
}

void MixerBackend::update(float) {
    if (!open_) return;
    for (int ch = 0; ch < kVoices; ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (!c.voice) continue;
        // A loop merely turned down to 0 also sets silentNow, hence the check of stopping.
        if (!mix_->Playing(ch) || (c.stopping && gains_[static_cast<size_t>(ch)].silentNow))
            release(ch);
    }
}

// Scales one buffer of a looping voice in place on the audio thread. A frame is 4 bytes (two
// 16-bit samples), so 4096 bytes are 1024 frames; a full fade at kGainStep takes 882 frames.
void MixerBackend::gainEffect(int, void* stream, int len, void* arg) {
    auto& g = *static_cast<Gain*>(arg);
    auto* s = static_cast<int16_t*>(stream);
    const int frames = len / 4;
    const float target = g.target.load(std::memory_order_relaxed);
    float cur = g.current;
    if (cur == target) {
        if (cur >= 0.9999f) return;
        for (int i = 0; i < frames * 2; ++i) s[i] = static_cast<int16_t>(std::lround(s[i] * cur));
    } else {
        for (int i = 0; i < frames; ++i) {
            cur = target > cur ? std::min(target, cur + kGainStep)
                               : std::max(target, cur - kGainStep);
            s[2 * i] = static_cast<int16_t>(std::lround(s[2 * i] * cur));
            s[2 * i + 1] = static_cast<int16_t>(std::lround(s[2 * i + 1] * cur));
        }
    }
    g.current = cur;
    if (cur == 0 && target == 0) g.silentNow.store(true, std::memory_order_relaxed);
}

// Mixes the engine tone over the channels' output on the audio thread, in runs no longer than
// scratch_.
void MixerBackend::postMix(void* arg, Uint8* stream, int len) {
    auto& self = *static_cast<MixerBackend*>(arg);
    self.synth_.set(self.engineRpm_.load(std::memory_order_relaxed),
                    self.enginePitch_.load(std::memory_order_relaxed),
                    self.engineVolume_.load(std::memory_order_relaxed));
    auto* s = reinterpret_cast<int16_t*>(stream);
    size_t frames = static_cast<size_t>(len) / 4;
    while (frames > 0) {
        size_t n = std::min(frames, self.scratch_.size());
        // Asked before render(), which may change the answer. When silent, render() writes zeros,
        // so the adding can be skipped.
        bool heard = !self.synth_.silent();
        self.synth_.render(self.scratch_.data(), n);  // keeps turning while silent
        if (heard)
            for (size_t i = 0; i < n; ++i) {
                int add = static_cast<int>(std::lround(self.scratch_[i] * 32767.0f));
                // Summed as int and then clamped, so loud peaks flatten instead of wrapping: 30000
                // + 5000 becomes 32767.
                s[2 * i] = static_cast<int16_t>(std::clamp(s[2 * i] + add, -32768, 32767));
                s[2 * i + 1] = static_cast<int16_t>(std::clamp(s[2 * i + 1] + add, -32768, 32767));
            }
        s += 2 * n;
        frames -= n;
    }
}

}  // namespace eng
