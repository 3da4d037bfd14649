// Curbside: the program's entry point.
#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "engine/store/Store.h"
#include "game/content/roads/LevelMap.h"
#include "game/content/scene/GameScene.h"
#include "game/control/InputReplay.h"
#include "game/data/StartupData.h"
#include "game/data/StoreKey.h"
#include "game/services/DesktopServices.h"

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

    // The data folder, its lock, the store and the tables, before anything else runs; it holds
    // the lock and the store for the whole run.
    StartupData data;
    if (int code = data.begin(options); code >= 0) return code;

    // A level given on the command line starts the way the level list starts one.
    if (options.level > 0) eng::store().setInt(StoreKey::SelectLevel, options.level);

    eng::App app(options);
    auto frontend = eng::App::makeFrontend(options);
    if (!frontend) return 1;
    app.setFrontend(std::move(frontend));
    if (!options.input.empty()) replay.install(app);
    if (int code = installDesktopServices(app, data.dataFolder()); code >= 0) return code;

    scene::registerScenes(app.world());
    app.world().loadScene(scene::kStartScene);
    return app.run();
}
