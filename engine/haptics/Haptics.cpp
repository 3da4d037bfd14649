#include "engine/haptics/Haptics.h"

#include "engine/haptics/SilentHaptics.h"

namespace eng {
namespace {

// The silent backend needs no heap: the first pulse, often in play, makes nothing.
SilentHaptics g_silent;
std::unique_ptr<HapticBackend> g_set;  // a backend given by setBackend

HapticBackend* current() {
    return g_set ? g_set.get() : &g_silent;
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
    g_set = std::move(backend);
}

HapticBackend& Haptics::backend() {
    return *current();
}

}  // namespace eng
