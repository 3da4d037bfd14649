// The engine's showcase: one scene of sprites, a trail, particles, world text in two scripts and
// screen elements, run with the engine's own options (--headless, --seconds, --screenshot, ...).
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "examples/platform/PlatformScene.h"

int main(int argc, char** argv) {
    eng::ParsedOptions parsed = eng::parseOptions(argc, argv);
    if (int code = eng::commandLineExit(parsed); code >= 0) return code;

    eng::App app(parsed.options);
    auto frontend = eng::App::makeFrontend(parsed.options);
    if (!frontend) return 1;
    app.setFrontend(std::move(frontend));
    app.world().registerScene(0, [](eng::World& w) { demo::buildPlatformScene(w); });
    app.world().loadScene(0);
    return app.run();
}
