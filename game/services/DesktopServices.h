#pragma once
// Everything the desktop build puts around the game before its first frame: the service settings,
// the desktop host and the attempt report, as the command line asks. Returns the exit code
// to stop with (a report file that cannot be written), or -1 to go on.
#include <filesystem>

#include "game/data/GameOptions.h"

namespace eng {
class App;
}

int installDesktopServices(eng::App& app, const GameOptions& options,
                           const std::filesystem::path& dataFolder);
