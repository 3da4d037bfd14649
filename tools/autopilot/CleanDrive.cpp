/*
 * Plays one level through GameRun::Play with a callback that runs before the frames. Once the
 * level has started, the callback removes the obstacles and keeps a pointer pressed on the touch
 * area until the game over panel shows. It then fills the result, held by the outer function, and
 * quits the app. If the panel never shows, the result keeps its defaults, so the level counts as
 * not finished.
 */
#include "tools/autopilot/CleanDrive.h"

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRun.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/passengers/Pedestrian.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/GameOverPanelControl.h"

#include <cstdio>

namespace {

// Tries four heights on the screen's vertical centre line and takes the first whose raycast hits
// "TouchArea", so an element covering 0.8 only moves the press to 0.7. When none hits, `pixel` is
// left as it was.
bool touchAreaPixel(eng::World& world, eng::Vec2& pixel) {
    auto& layer = world.system<eng::ui::UiSystem>();
    layer.layout();
    const eng::Vec2 screen = eng::Input::screenSize();
    for (float fy : {0.8f, 0.7f, 0.6f, 0.9f}) {
        const eng::Vec2 p{screen.x * 0.5f, screen.y * fy};
        if (eng::GameObject* hit = layer.raycast(p); hit && hit->name == "TouchArea") {
            pixel = p;
            return true;
        }
    }
    return false;
}

}  // namespace

CleanDriveResult CleanDrive(int level, const std::filesystem::path& dataFolder) {
    GameOptions o;
    o.headless = true;
    o.dataDir = dataFolder.string();
    o.level = level;
    o.seconds = 600;  // a road that cannot be finished still ends
    CleanDriveResult result;
    std::vector<Pedestrian*> walkers;
    GameRun::Play(o, [&](eng::App& app) {
        eng::App* host = &app;
        // `host` is copied because it is a local of the enclosing lambda, which this callback can
        // outlive; the references reach variables of CleanDrive itself, which last until Play
        // returns.
        app.beforeFrame.push_back([&, host](eng::World& world) {
            GameCanvasControl* hud = GameCanvasControl::Instance.get();
            TargetWalker* car = hud ? hud->Car.get() : nullptr;
            if (!car || !hud->LevelStarted()) return;
            GameOverPanelControl* panel = hud->GOPC.get();
            if (panel && panel->gameObject().activeInHierarchy()) {
                // A wreck ends here too: `finished` is then false, though `seconds` is still set.
                result.finished = car->LevelComplete;
                std::fprintf(stderr,
                             "clean drive %d: complete=%d wrecked=%d at (%.1f,%.1f) t=%.1f "
                             "picked=%d dropped=%d stop=%d pick=%d v=%.1f road=%d\n",
                             level, car->LevelComplete, car->GameOver,
                             car->transform().position().x, car->transform().position().y,
                             world.clock().time, car->menPicked, car->MenDropped, car->stopAction,
                             car->pickUpAction, car->m_speed, car->nextRoad);
                result.seconds = TimerManager::Get().gameTime;
                host->quit(0);
                return;
            }
            // Nothing in the way: traffic goes through, lights are green, walkers stay home.
            car->ContinueState = true;
            GameStateManager::Instance()->streetLightState = StreetLightState::Green;
            walkers.clear();
            world.findObjectsOfType(walkers);
            // Repeated each frame, so pedestrians that become active later are switched off as
            // well.
            for (Pedestrian* p : walkers) p->gameObject().setActive(false);
            if (!eng::Input::pointerHeld(0)) {
                eng::Vec2 pixel;
                // Without a free spot nothing is pressed, and the next frame tries again.
                if (touchAreaPixel(world, pixel)) eng::Input::pointerDown(0, pixel);
            }
        });
    });
    return result;
}
