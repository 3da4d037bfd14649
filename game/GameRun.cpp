#include "game/GameRun.h"

#include <cstdio>
#include <optional>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/Locale.h"
#include "engine/app/NoComposeTable.h"
#include "engine/app/ProcessEnd.h"
#include "engine/app/SdlFrontend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/autopilot/Autopilot.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StartupData.h"
#include "game/data/StoreKey.h"
#include "game/level/LevelContentCheck.h"
#include "game/services/DesktopServices.h"
#include "game/sound/recipes/SoundSet.h"
#include "game/ui/menus/SaveNotice.h"

int GameRun::Play(const GameOptions& options, const std::function<void(eng::App&)>& setup,
                  End end) {
    // A run before this one in the same process may have left a finger on the screen.
    eng::Input::reset();
    // The sound set is in the bank before the device opens, which makes the clips ahead of play.
    sounds::installGameSounds();
    // The data folder, its lock, the store and the tables, before anything else runs; it holds
    // the lock and the store for the whole run.
    StartupData data;
    data.systemLanguages = eng::preferredLanguages();
    data.contentCheck = [] { return LevelContentCheck::Run(); };
    // For a window, on a thread of its own while the display is opened here: both mostly wait
    // (on the disk and on the display), and the store is made from nothing on a first start. No
    // window opens before the data is ready, so a start that fails shows none.
    const bool window = !options.headless && !options.dumpStore;
    // Opening video reads no compose table (the game takes no typed text); the environment is
    // changed before the data thread starts and put back after it has ended.
    std::optional<eng::NoComposeTable> noCompose;
    if (window) noCompose.emplace();
    int begun = -1;
    std::thread ready;
    if (window) ready = std::thread([&] { begun = data.begin(options); });
    const bool video = window && eng::SdlFrontend::openVideo();
    if (window)
        ready.join();
    else
        begun = data.begin(options);
    noCompose.reset();
    if (begun >= 0) {
        if (video) eng::SdlFrontend::closeVideo();
        return begun;
    }
    // A level given on the command line starts the way the level list starts one.
    if (options.level > 0) eng::store().setInt(StoreKey::SelectLevel, options.level);

    eng::App app(options);
    auto frontend = eng::App::makeFrontend(options);
    if (video) eng::SdlFrontend::closeVideo();
    if (!frontend) return 1;
    app.setFrontend(std::move(frontend));
    if (setup) setup(app);
    if (int code = installDesktopServices(app, options, data.dataFolder()); code >= 0) return code;
    if (options.autopilot) installAutopilot(app, options.levels);

    // Writes the disk refuses are shown, and tried again, over every scene.
    app.world().sceneLoaded.push_back([](int) { SaveNotice::Get(); });
    scene::registerScenes(app.world());
    app.world().loadScene(scene::kStartScene);
    int code = app.run();
    eng::Input::reset();
    if (!eng::store().retry()) {
        eng::log(eng::LogLevel::Error, "the last progress of this run could not be saved to %s",
                 eng::store().file().c_str());
        // A player sees the notice; a headless run has only its exit code to say it.
        if (options.headless && code == 0) code = 1;
    }
    if (end == End::Process && eng::processMayEndNow()) {
        // The progress is on disk once the store is closed; the world, the window and the
        // libraries are left for the system to take back.
        data.close();
        eng::endProcessNow(code);
    }
    return code;
}

GameOptions GameRun::AutopilotAttempt(const std::string& dataDir, int level, uint64_t seed) {
    GameOptions o;
    o.headless = true;
    o.autopilot = true;
    o.dataDir = dataDir;
    o.level = level;
    o.levels = 1;
    o.seed = seed;
    o.seedGiven = true;
    return o;
}
