// Curbside: the program's entry point.
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/GameRun.h"
#include "game/content/roads/LevelMap.h"
#include "game/control/InputReplay.h"
#include "game/data/GameOptions.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Two heaps for the whole process rather than one per thread that allocates: the first
    // frame's rasterising workers and the renderer's threads each kept a heap of their own,
    // whose freed memory the main thread never reused (3 MB at a phone's size, up to 9 MB at
    // twice that).
    mallopt(M_ARENA_MAX, 2);
    // Blocks of 256 KiB and more (rasters, textures, text pictures) are mapped on their own and
    // given back to the system when freed: by default the threshold rises to the largest block
    // freed so far (the splash's picture), and later pictures then stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const GameOptions::Parsed parsed = GameOptions::Parse(argc, argv);
    if (int code = GameOptions::CommandLineExit(parsed); code >= 0) return code;
    const GameOptions& options = parsed.options;

    // A picture of a level's road needs neither the store nor a window.
    if (options.mapLevel > 0) return roadcontent::writeLevelMap(options.mapLevel, options.mapFile);

    // Replayed touches are read whole before anything starts: a bad line stops the run.
    InputReplay replay;
    if (!options.input.empty()) {
        std::string error;
        if (!replay.load(options.input, error)) {
            eng::log(eng::LogLevel::Error, "--input %s", error.c_str());
            return 2;
        }
    }

    // The program ends as soon as the run is over and its progress is on disk.
    return GameRun::Play(
        options,
        [&](eng::App& app) {
            if (!options.input.empty()) replay.install(app);
        },
        GameRun::End::Process);
}
