#pragma once
// The game's light haptic impact, felt only while vibration is on in the settings.
#include "engine/haptics/Haptics.h"
#include "game/control/SoundSwitches.h"

class HapticPulse {
  public:
    static void Light() {
        if (SoundSwitches::VibrateOn()) eng::Haptics::light();
    }
};
