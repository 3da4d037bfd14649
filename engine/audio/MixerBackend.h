#pragma once
// Sound through SDL_mixer: clips on mixer channels (one a voice, so one-shots overlap), looping
// voices with a gliding gain applied in a channel effect, and the engine synthesiser mixed into
// the output in the post-mix hook. Only one can be open at a time (SDL_mixer has one device).
#include <SDL2/SDL_mixer.h>

#include <array>
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EngineSynth.h"
#include "engine/audio/MixerLibrary.h"

namespace eng {

class MixerBackend : public AudioBackend {
  public:
    // Opens the default output device; check ok() (and error() for why not).
    MixerBackend();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool ok() const { return open_; }
    const std::string& error() const { return error_; }

    const char* name() const override { return "sdl-mixer"; }
    bool audible() const override { return open_; }

    // Converts a clip to the device's format ahead of its first play.
    void prepare(const ClipPtr& clip);
    // Lets go of the converted copies of the clips no channel is playing (they are converted
    // again when next played); runs when the game lets unused content go (AssetRelease).
    void releaseIdleChunks();
    size_t chunkCount() const { return chunks_.size(); }

    VoiceId play(const ClipPtr& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool playing(VoiceId voice) const override;
    int playingCount() const override;

    void setEngine(const EngineParams& params) override;
    EngineParams engine() const override { return engine_; }

    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }

    void update(float dt) override;

  private:
    struct Chunk {
        ClipPtr clip;              // kept alive while the mixer may read it
        std::vector<int16_t> pcm;  // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    // Gliding gain of a looping voice, shared with the audio thread.
    struct Gain {
        std::atomic<float> target{1};
        std::atomic<bool> silentNow{false};  // faded out fully after a stop
        float current = 1;                   // audio thread only while playing
    };
    struct Channel {
        VoiceId voice = 0;
        bool loop = false;
        bool stopping = false;
    };

    Mix_Chunk* chunkFor(const ClipPtr& clip);
    int channelOf(VoiceId voice) const;
    void release(int ch);
    static void postMix(void* self, Uint8* stream, int len);
    static void gainEffect(int chan, void* stream, int len, void* gain);

    const MixerLibrary* mix_ = nullptr;  // loaded with the first device
    bool open_ = false;
    int releaser_ = 0;
    std::string error_;
    std::unordered_map<const Clip*, Chunk> chunks_;
    std::array<Channel, kVoices> channels_{};
    std::array<Gain, kVoices> gains_{};
    uint64_t serial_ = 1;
    bool paused_ = false;

    EngineParams engine_;
    std::atomic<int> engineRpm_{0};
    std::atomic<float> enginePitch_{1};
    std::atomic<float> engineVolume_{0};  // 0 when off or paused
    EngineSynth synth_;                   // audio thread only
    std::array<float, 1024> scratch_{};   // audio thread only
};

}  // namespace eng
