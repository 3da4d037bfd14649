#pragma once
// The process's one sound output, shared by every World. Opened on first use: SDL_mixer for a
// windowed game, the silent backend for headless runs, for SDL_AUDIODRIVER=dummy and whenever no
// device can be opened, so the game never fails for lack of sound.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioDevice {
public:
    // The backend in use, opening the default one if none is open yet (a real device when an App
    // runs with a window, silence otherwise).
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
