// The engine's showcase: one scene of sprites, a trail, particles, world text in two scripts and
// screen elements, run with the engine's own options (--headless, --seconds, --screenshot, ...).
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "examples/platform/PlatformScene.h"

int main(int argc, char** argv) {
    eng::setProgramName("example_platform");
    eng::ParsedOptions parsed = eng::parseOptions(eng::arguments(argc, argv));
    // The engine's options are all this program has: any other word is a mistake.
    std::string error = parsed.error;
    if (error.empty() && !parsed.rest.empty()) error = "unknown option '" + parsed.rest[0] + "'";
    const std::string usage = std::string("usage: example_platform ") + eng::optionsUsage() + "\n";
    if (int code = eng::commandLineExit(error, parsed.help, usage); code >= 0) return code;
    parsed.options.windowTitle = "Engine platform";

    eng::App app(parsed.options);
    auto frontend = eng::App::makeFrontend(parsed.options);
    if (!frontend) return 1;
    app.setFrontend(std::move(frontend));
    app.world().registerScene(0, [](eng::World& w) { demo::buildPlatformScene(w); });
    app.world().loadScene(0);
    return app.run();
}
