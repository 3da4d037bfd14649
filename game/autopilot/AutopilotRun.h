#pragma once
// Plays the game in this process the way `curbside --headless --autopilot ...` does (for the
// tools and benchmarks that play many levels): the data folder and its store, the desktop
// services, the scenes, and the frame loop until the autopilot has played its attempts.
#include <functional>

#include "engine/app/Options.h"

namespace eng {
class App;
}

struct AutopilotRun {
    // `setup` runs once the app exists, before the first frame (extra per-frame hooks). Returns
    // the program's exit code.
    static int Play(const eng::Options& options, const std::function<void(eng::App&)>& setup = {});
};
