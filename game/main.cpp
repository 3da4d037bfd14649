// Curbside: the program's entry point.
#include <cstdio>

#include "engine/app/App.h"
#include "game/data/StartupData.h"
#include "game/demo/PlatformScene.h"

int main(int argc, char** argv) {
    eng::ParsedOptions parsed = eng::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "curbside: %s\n%s", parsed.error.c_str(), eng::usageText());
        return 2;
    }
    if (parsed.help) {
        std::fputs(eng::usageText(), stdout);
        return 0;
    }
    // The data folder, its lock, the store and the tables, before anything else runs; it holds
    // the lock and the store for the whole run.
    StartupData data;
    if (int code = data.begin(parsed.options); code >= 0) return code;
    eng::App app(parsed.options);
    auto frontend = eng::App::makeFrontend(parsed.options);
    if (!frontend) return 1;
    app.setFrontend(std::move(frontend));
    // Until the game's scenes exist, the platform test scene.
    app.world().registerScene(0, demo::buildPlatformScene);
    app.world().loadScene(0);
    return app.run();
}
