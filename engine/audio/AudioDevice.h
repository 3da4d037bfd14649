#pragma once
// The process's one sound output, shared by every World. The first World's sound service opens
// it: SDL_mixer when that World's frames follow the wall clock (a window someone watches); the
// silent backend for headless runs and tests, for SDL_AUDIODRIVER=dummy and whenever no device
// can be opened, so the game never fails for lack of sound.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioDevice {
  public:
    // The backend in use; the silent one if nothing was opened yet.
    static AudioBackend& backend();
    static bool isOpen();
    // Opens a device now: wantSound false, or no device to be had, gives the silent backend.
    // Closes whatever was open before.
    static AudioBackend& open(bool wantSound);
    // Uses this backend from now on (tests, tools).
    static AudioBackend& install(std::unique_ptr<AudioBackend> backend);
    // Why the last open fell back to silence (empty when it did not).
    static const std::string& silentReason();
    static void close();
};

}  // namespace eng
