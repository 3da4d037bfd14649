#pragma once
// Haptic feedback for the whole process: a light impact (a short, weak pulse) on the phone's
// vibrator. The backend is silent until a window frontend installs the SDL one; a device that is
// missing or refuses a pulse is simply not felt, never an error and never a log line.
#include <memory>

namespace eng {

class HapticBackend {
  public:
    virtual ~HapticBackend() = default;
    virtual void pulse(float strength, unsigned milliseconds) = 0;
};

class Haptics {
  public:
    static constexpr float kLightStrength = 0.35f;
    static constexpr unsigned kLightMilliseconds = 18;

    // A light impact.
    static void light();
    // Pulses sent since start (tests read it; the silent backend counts too).
    static long pulses();
    // The backend in use; null installs the silent one.
    static void setBackend(std::unique_ptr<HapticBackend> backend);
    static HapticBackend& backend();
};

}  // namespace eng
