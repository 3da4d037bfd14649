#pragma once
// Where sound goes: a real device (SDL_mixer) or nowhere (the silent backend). Both take the same
// calls and keep the same books, so the game behaves alike with or without sound.
#include <cmath>
#include <cstdint>

#include "engine/audio/Clip.h"

namespace eng {

// A playing sound. 0 is no voice; a finished voice's id is never handed out again.
using VoiceId = uint64_t;

// What the engine-sound synthesiser is asked to play.
struct EngineParams {
    bool on = false;
    int rpm = 0;
    float pitch = 1;
    float volume = 0;
};

// Volumes outside 0..1 are clamped; NaN is silence.
inline float clampVolume(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

class AudioBackend {
  public:
    // Sounds that may play at once; one more is dropped (returns 0).
    static constexpr int kVoices = 32;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // True when sound reaches a device.
    virtual bool audible() const = 0;

    // Volumes are 0..1 (outside values are clamped, NaN is silence). A looping voice plays until
    // stopped; volume changes and stops of looping voices glide over a few milliseconds.
    virtual VoiceId play(const ClipPtr& clip, float volume, bool loop) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    virtual bool playing(VoiceId voice) const = 0;
    virtual int playingCount() const = 0;

    virtual void setEngine(const EngineParams& params) = 0;
    virtual EngineParams engine() const = 0;

    // Application pause: everything holds where it is and carries on when resumed.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;

    // Once a frame on the main thread, with the frame's real duration.
    virtual void update(float dt) = 0;
};

}  // namespace eng
