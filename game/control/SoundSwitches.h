#pragma once
// The player's sound and vibration switches, as everything that makes a sound or a buzz reads
// them: the settings panel's flags while the panel exists (it names itself the current one at
// creation), else the stored settings.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundSwitches : public eng::Component {
  public:
    // The settings panel of the scene, while it exists.
    static inline eng::Ref<SoundSwitches> Current;

    bool AudioOn = true;
    bool VibrationOn = true;

    static bool SoundOn();
    static bool VibrateOn();
};
