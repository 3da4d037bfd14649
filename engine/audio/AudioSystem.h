#pragma once
// The World's sound service: clips by name, voices played for sources, the engine sound of the
// one enabled EngineSound, and the once-a-frame upkeep of the device.
//     eng::audio().clip("Button")        // the clip, or null for an unknown name
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Clip.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class EngineSound;

class AudioSystem : public WorldSystem {
  public:
    static constexpr int kOrder = 900;  // after the frame's game logic
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // A clip of the standard sound bank (the program's sound set); null for a name it does not
    // know.
    ClipPtr clip(std::string_view name) const;
    // The process's device (see AudioDevice), looked up on each call so a test may swap it.
    AudioBackend& backend() const;

    VoiceId play(const ClipPtr& clip, float volume, bool loop = false);
    void setVolume(VoiceId voice, float volume);
    void stop(VoiceId voice);
    bool playing(VoiceId voice) const;

    // Holds every sound (application pause); the engine sound falls silent meanwhile.
    void setPaused(bool paused);

    // The engine sound heard is the last one enabled that is still enabled.
    void attach(EngineSound& engine);
    void detach(EngineSound& engine);

    void lateFrame(float dt) override;

  private:
    World& world_;
    Ref<EngineSound> engine_;
};

// The current World's sound service.
AudioSystem& audio();

}  // namespace eng
