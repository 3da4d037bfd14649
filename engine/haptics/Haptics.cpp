#include "engine/haptics/Haptics.h"

#include "engine/haptics/SilentHaptics.h"

namespace eng {
namespace {

std::unique_ptr<HapticBackend>& current() {
    static std::unique_ptr<HapticBackend> b = std::make_unique<SilentHaptics>();
    return b;
}
long g_pulses = 0;

}  // namespace

void Haptics::light() {
    ++g_pulses;
    current()->pulse(kLightStrength, kLightMilliseconds);
}

long Haptics::pulses() {
    return g_pulses;
}

void Haptics::setBackend(std::unique_ptr<HapticBackend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<SilentHaptics>();
}

HapticBackend& Haptics::backend() {
    return *current();
}

}  // namespace eng
