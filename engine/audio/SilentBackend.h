#pragma once
// Plays nothing but keeps the books a device would: which voices are playing and for how long,
// advanced by the frame time it is given, so headless runs answer the same way every time.
// It never makes a clip's samples for its books: a voice whose clip is not made yet counts its
// time played, and its length is looked at only when someone asks what is playing.
#include <array>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    bool audible() const override { return false; }

    VoiceId play(const ClipPtr& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool playing(VoiceId voice) const override;
    int playingCount() const override;

    void setEngine(const EngineParams& params) override { engine_ = params; }
    EngineParams engine() const override { return engine_; }

    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    void update(float dt) override;

    // For checks: the volume a voice was last given (0 for no voice), and the last voice started.
    float volume(VoiceId voice) const;
    VoiceId lastVoice() const { return next_ - 1; }

  private:
    struct Voice {
        VoiceId id = 0;
        ClipPtr clip;       // held until its length is known
        double left = 0;    // seconds still to play, once known (looping voices: unused)
        double played = 0;  // seconds played while the length was not known
        float volume = 0;
        bool loop = false;
    };
    const Voice* find(VoiceId id) const;
    Voice* find(VoiceId id);
    // Voices whose length was not known learn it now, and those that have ended go.
    void settle() const;

    mutable std::array<Voice, kVoices> voices_{};
    EngineParams engine_;
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace eng
