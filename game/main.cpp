// Curbside: the program's entry point.
#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "game/GameRun.h"
#include "game/content/roads/LevelMap.h"
#include "game/control/InputReplay.h"

int main(int argc, char** argv) {
    eng::ParsedOptions parsed = eng::parseOptions(argc, argv);
    if (int code = eng::commandLineExit(parsed); code >= 0) return code;
    const eng::Options& options = parsed.options;

    // A picture of a level's road needs neither the store nor a window.
    if (options.mapLevel > 0) return roadcontent::writeLevelMap(options.mapLevel, options.mapFile);

    // Replayed touches are read whole before anything starts: a bad line stops the run.
    InputReplay replay;
    if (!options.input.empty()) {
        std::string error;
        if (!replay.load(options.input, error)) {
            std::fprintf(stderr, "curbside: --input %s\n", error.c_str());
            return 2;
        }
    }

    return GameRun::Play(options, [&](eng::App& app) {
        if (!options.input.empty()) replay.install(app);
    });
}
