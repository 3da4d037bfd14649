#pragma once
// One run of the game: the data folder and its store, the window or the headless frontend, the
// desktop services, the scenes, and the frame loop until it ends. The program's entry point runs
// it once; the tools and benchmarks that play many levels run it again and again in one process.
#include <cstdint>
#include <functional>
#include <string>

#include "game/data/GameOptions.h"

namespace eng {
class App;
}

struct GameRun {
    // What follows the end of a run that got as far as its frames.
    enum class End {
        Return,   // everything is torn down and Play returns (tools, tests, benchmarks)
        Process,  // the store is closed and the process ends at once with the exit code
    };

    // `setup` runs once the app has its frontend, before the services and the first frame
    // (extra per-frame hooks). Returns the program's exit code.
    static int Play(const GameOptions& options, const std::function<void(eng::App&)>& setup = {},
                    End end = End::Return);

    // The options of one headless autopilot attempt at `level` with `seed`, on the store in
    // `dataDir`, as `curbside --headless --autopilot --level N --levels 1 --seed K` gives them.
    static GameOptions AutopilotAttempt(const std::string& dataDir, int level, uint64_t seed);
};
