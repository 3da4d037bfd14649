#include "engine/haptics/SdlHaptics.h"

namespace eng {

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHaptics::open() {
    if (tried_) return device_ != nullptr;
    tried_ = true;
    // No device is the desktop's usual case: stay quiet and silent.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
            return true;
        }
        SDL_HapticClose(h);
    }
    SDL_ClearError();
    return false;
}

void SdlHaptics::pulse(float strength, unsigned milliseconds) {
    if (!open()) return;
    // A refused pulse is not felt; nothing more to do about it.
    if (SDL_HapticRumblePlay(device_, strength, milliseconds) != 0) SDL_ClearError();
}

}  // namespace eng
