#pragma once
// Headless runs, tests and machines without a vibrator: pulses go nowhere.
#include "engine/haptics/Haptics.h"

namespace eng {

class SilentHaptics : public HapticBackend {
  public:
    void pulse(float, unsigned) override {}
};

}  // namespace eng
