#pragma once
// Everything the desktop build puts around the game before its first frame: the service settings,
// the desktop host and the attempt report. Returns the exit code
// to stop with (a report file that cannot be written), or -1 to go on.
#include <filesystem>

namespace eng {
class App;
}

int installDesktopServices(eng::App& app, const std::filesystem::path& dataFolder);
