#pragma once
// The engine-sound synthesiser as a component: game code sets the revs and pitch every frame and
// the tone follows them, gliding, while the component is enabled. One engine is heard at a time
// (the last one enabled).
#include "engine/core/Component.h"

namespace eng {

class EngineSound : public Cloneable<EngineSound> {
  public:
    int rpm = 900;
    float pitch = 1;
    float volume = 0.35f;  // sits under the effects and over the music

    void onEnable() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace eng
