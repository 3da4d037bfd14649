#pragma once
// A sound source on an object: a clip it plays (once or looping) at its volume, and one-shots that
// overlap freely. Volume changes apply to what is playing, one-shots included.
//   - With playOnEnable, the clip starts whenever the source is enabled (music, ticking).
//   - Disabling or destroying the source stops its clip; one-shots already started ring out.
//   - A source that is disabled or on an inactive object plays nothing.
#include <array>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Clip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Cloneable<AudioSource> {
  public:
    ClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = true;

    AudioSource() = default;
    // A copy (from a template) takes the settings, never what the original is playing.
    AudioSource(const AudioSource& o)
        : Cloneable(o),
          clip(o.clip),
          volume(o.volume),
          loop(o.loop),
          playOnEnable(o.playOnEnable) {}

    // Starts the clip from its beginning (stopping it first if it was playing).
    void play();
    // Stops the clip and the one-shots of this source.
    void stop();
    bool isPlaying() const;
    // Plays c once at volume × volumeScale, over whatever else is playing.
    void playOneShot(const ClipPtr& c, float volumeScale = 1);
    // The same by the clip's name in the sound bank; an unknown name plays nothing.
    void playOneShot(std::string_view clipName, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;

  private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1;
    };
    AudioSystem* system() const;
    void pushVolume();

    VoiceId voice_ = 0;
    std::array<OneShot, 8> shots_{};
    size_t nextShot_ = 0;
    float pushed_ = -1;
};

}  // namespace eng
