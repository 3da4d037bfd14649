#include "game/autopilot/AutopilotRun.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StartupData.h"
#include "game/data/StoreKey.h"
#include "game/services/DesktopServices.h"

int AutopilotRun::Play(const eng::Options& options, const std::function<void(eng::App&)>& setup) {
    // A run before this one in the same process may have left a finger on the screen.
    eng::Input::reset();
    StartupData data;
    if (int code = data.begin(options); code >= 0) return code;
    // A level given starts the way one chosen in the level list does.
    if (options.level > 0) eng::store().setInt(StoreKey::SelectLevel, options.level);
    eng::App app(options);
    auto frontend = eng::App::makeFrontend(options);
    if (!frontend) return 1;
    app.setFrontend(std::move(frontend));
    if (int code = installDesktopServices(app, data.dataFolder()); code >= 0) return code;
    if (setup) setup(app);
    scene::registerScenes(app.world());
    app.world().loadScene(scene::kStartScene);
    const int code = app.run();
    eng::Input::reset();
    return code;
}
