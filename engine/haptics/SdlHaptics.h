#pragma once
// The SDL haptic API: the first haptic device with rumble (on Android, the phone's vibrator).
// Opened on the first pulse, so a program that never pulses never touches the subsystem; when no
// device is found it stays silent for the rest of the run.
#include <SDL.h>

#include "engine/haptics/Haptics.h"

namespace eng {

class SdlHaptics : public HapticBackend {
  public:
    ~SdlHaptics() override;
    void pulse(float strength, unsigned milliseconds) override;

  private:
    bool open();
    SDL_Haptic* device_ = nullptr;
    bool tried_ = false;
    bool subsystem_ = false;
};

}  // namespace eng
