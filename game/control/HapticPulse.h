#pragma once
// The game's light haptic impact, felt only while vibration is on in the settings ("Vibration"
// is 1 when the player switched it off; the settings panel's VibrationOn follows the same key).
#include "engine/haptics/Haptics.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"

class HapticPulse {
  public:
    static bool Allowed() { return eng::store().getInt(StoreKey::Vibration) == 0; }
    static void Light() {
        if (Allowed()) eng::Haptics::light();
    }
};
