// Curbside: the program's entry point.
#include <cstdio>

#include "engine/app/App.h"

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
    eng::App app(parsed.options);
    app.world().registerScene(0, [](eng::World&) {});
    app.world().loadScene(0);
    return app.run();
}
