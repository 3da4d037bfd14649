#include "game/services/DesktopServices.h"

#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/data/AttemptReport.h"
#include "game/services/AdController.h"
#include "game/services/BrowserLink.h"
#include "game/services/DesktopHost.h"
#include "game/services/ServiceSettings.h"

int installDesktopServices(eng::App& app, const GameOptions& o,
                           const std::filesystem::path& dataFolder) {
    std::string error;
    if (!ServiceSettings::Load(dataFolder, &error))
        eng::log(eng::LogLevel::Warning, "settings: %s; the defaults stand for those",
                 error.c_str());
    ServiceSettings& s = ServiceSettings::Get();
    // The command line wins over the settings files when it names a package other than the usual.
    if (o.package != "AD") s.package = o.package;
    if (o.offline) s.online = false;
    if (!AttemptReport::Open(o.report, &error)) {
        eng::log(eng::LogLevel::Error, "%s", error.c_str());
        return 1;
    }
    // The host and the advertising package live beside every scene, from the first one on.
    app.world().sceneLoaded.push_back([](int) {
        DesktopHost::Get();
        AdController::Instance();
    });
    // Without a window there is no one to read a web page: say which one it would be.
    if (o.headless)
        BrowserLink::opener = [](std::string_view url) {
            std::printf("curbside: would open %.*s\n", static_cast<int>(url.size()), url.data());
            return true;
        };
    return -1;
}
