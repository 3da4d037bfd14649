// The lists in the real window under a virtual display (scripts/test sets CURBSIDE_REAL_WINDOW=1
// and DISPLAY): a player with three levels passed opens TASKS and claims the pass task with the
// pointer; the achievements tab and the level list scrolled to its middle. Each is saved as a
// picture and checked for what the player must see (CURBSIDE_KEEP_PICTURES=1 keeps them).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingList.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/ScrollIndexCallback3.h"
#include "game/ui/menus/TaskAchieveControl.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameScene.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowScript.h"

namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::pixelOf;
using test::Rgb;

bool green(Rgb c) {
    return c.g > c.r + 30 && c.g > c.b + 20;
}

class ListsWindowTest : public test::RealWindowTest {
  protected:
    ListsWindowTest() : RealWindowTest("lists") {}
    // Runs the game in a 540 x 960 window; `script` is called before every frame with the time
    // since the home screen appeared and returns a code to end with (or -1 to go on).
    int run(const std::string& name, const std::function<void(eng::Store&)>& prepare,
            const std::function<int(eng::App&, double)>& script) {
        return test::runInFreshProcess(
            name,
            [&] {
                setenv("SDL_VIDEODRIVER", "x11", 1);
                auto store = eng::Store::inMemory();
                store->setInt(StoreKey::Guide1, 2);
                store->setInt(StoreKey::Guide2, 2);
                test::asAfterTheFirstLoad(*store);
                prepare(*store);
                eng::Options o;
                o.seconds = 30;
                o.seed = 5;
                eng::App app(o);
                auto f = eng::App::makeFrontend(o);
                if (!f || !dynamic_cast<eng::SdlFrontend*>(f.get())) return 10;
                app.setFrontend(std::move(f));
                double home = -1;
                int result = 11;
                eng::App* host = &app;
                app.beforeFrame.push_back([&, host](eng::World& w) {
                    if (!HomePanelControl::Instance) return;
                    if (home < 0) home = w.clock().time;
                    const int code = script(*host, w.clock().time - home);
                    if (code >= 0) {
                        result = code;
                        host->quit(0);
                    }
                });
                scene::registerScenes(app.world());
                app.world().loadScene(scene::kStartScene);
                app.run();
                return result;
            },
            90);
    }
};

TEST_F(ListsWindowTest, ClaimingThePassTaskPaysIntoTheTopBarAndShowsTheDoneMark) {
    const fs::path before = picture("tasks"), after = picture("claimed");
    const fs::path where = picture("mark").replace_extension(".txt");
    test::PointerScript tap;
    int stage = 0;
    double at = 0;
    int32_t cashBefore = 0, reward = 0;
    const int code = run(
        "claim",
        [](eng::Store& s) {
            s.setInt(StoreKey::VIP, 1);
            s.setInt(StoreKey::Cash, 1000);
        },
        [&](eng::App& app, double t) -> int {
            tap.step();
            GameCanvasControl& hud = *GameCanvasControl::Instance;
            switch (stage) {
                case 0:  // three levels passed, as the result panel records them
                    if (t < 0.5) return -1;
                    for (int level = 1; level <= 3; ++level) GameData().RecordLevelPass(level, 3);
                    tap.click(
                        pixelOf(*HomePanelControl::Instance->gameObject().findChild("TaskButton")));
                    stage = 1;
                    at = t;
                    return -1;
                case 1: {  // the panel is open: tap the claim button of the pass task
                    if (t < at + 1.2) return -1;
                    auto* list = TaskAchieveControl::Instance->list(TaskAchieveControl::kTaskList);
                    if (!list || list->totalCount() < 2) return 20;
                    auto* cell = list->cellAt(1)->getComponent<ScrollIndexCallback3>();
                    if (cell->boundAction() != ScrollIndexCallback3::Action::TaskReward) return 21;
                    reward = GameData().tasksData[1].reward;
                    cashBefore = eng::store().getInt(StoreKey::Cash);
                    if (hud.CashAmountText->text != std::to_string(cashBefore)) return 22;
                    if (!app.frontend()->saveScreenshot(before.string())) return 12;
                    const eng::Vec2 button = pixelOf(cell->imageButton->gameObject());
                    std::ofstream(where) << button.x << " " << button.y;
                    tap.click(button);
                    stage = 2;
                    at = t;
                    return -1;
                }
                default: {
                    if (t < at + 1.0) return -1;
                    if (eng::store().getInt(StoreKey::Cash) != cashBefore + reward) return 23;
                    if (eng::store().getInt(StoreKey::TaskReward(2)) != 1) return 24;
                    if (hud.CashAmountText->text != std::to_string(cashBefore + reward)) return 25;
                    return app.frontend()->saveScreenshot(after.string()) ? 0 : 12;
                }
            }
        });
    ASSERT_EQ(code, 0) << "10: no window, 11: ended early, 12: the picture, 2x: a check in "
                          "the game (see the test)";
    Picture p(before), q(after);
    ASSERT_TRUE(p.ok() && q.ok()) << IMG_GetError();
    float x = 0, y = 0;
    std::ifstream(where) >> x >> y;
    fs::remove(where);
    // Before: the green claim button; after: the green done mark in its place, on the white
    // cell rather than a pill (the mark's centre is its white check).
    const Rgb claim = p.mean(static_cast<int>(x) + 40, static_cast<int>(y) + 16, 2);
    EXPECT_TRUE(green(claim)) << claim.text();
    const Rgb mark = q.mean(static_cast<int>(x), static_cast<int>(y) - 20, 1);
    EXPECT_TRUE(green(mark)) << mark.text();
    done(before);
    done(after);
}

TEST_F(ListsWindowTest, TheAchievementsTabAndTheLevelListInTheMiddle) {
    const fs::path tab = picture("achievements"), levels = picture("levels");
    test::PointerScript tap;
    int stage = 0;
    double at = 0;
    const int code = run(
        "look",
        [](eng::Store& s) {
            s.setInt(StoreKey::VIP, 1);
            // Levels up to 55 passed, 56 to 60 open, 61 to 70 the next group, then locked.
            s.setInt(StoreKey::LockLevel, 61);
            s.setInt(StoreKey::NextLevelStar, 9);
            for (int l = 1; l <= 55; ++l) s.setInt(StoreKey::LevelStar(l), 1 + l % 3);
            s.setInt(StoreKey::PassLevel, 30);
            s.setInt(StoreKey::AllStar, 60);
            s.setInt(StoreKey::ReceiveVisitorsCount, 40);
        },
        [&](eng::App& app, double t) -> int {
            tap.step();
            GameCanvasControl& hud = *GameCanvasControl::Instance;
            switch (stage) {
                case 0:
                    if (t < 0.5) return -1;
                    hud.OnTaskAchieveButtonPressed();
                    stage = 1;
                    at = t;
                    return -1;
                case 1:
                    if (t < at + 1) return -1;
                    tap.click(pixelOf(
                        *TaskAchieveControl::Instance->imgsTag[1]->gameObject().findChild("Text")));
                    stage = 2;
                    at = t;
                    return -1;
                case 2:
                    if (t < at + 1) return -1;
                    if (TaskAchieveControl::Instance->taskPanel->activeSelf()) return 30;
                    if (!app.frontend()->saveScreenshot(tab.string())) return 12;
                    hud.OnTaskAchieveClosePressed();
                    stage = 3;
                    at = t;
                    return -1;
                case 3:
                    if (t < at + 1) return -1;
                    hud.OnLevelButtonPressed();
                    stage = 4;
                    at = t;
                    return -1;
                case 4: {
                    if (t < at + 1) return -1;
                    eng::GameObject* v =
                        hud.LevelPanel->gameObject().findPath("LevelVerticalScroll");
                    auto* list = v->getComponent<eng::ui::RecyclingList>();
                    list->scrollToIndex(list->totalCount() / 2 - 15);
                    stage = 5;
                    at = t;
                    return -1;
                }
                default:
                    if (t < at + 0.5) return -1;
                    return app.frontend()->saveScreenshot(levels.string()) ? 0 : 12;
            }
        });
    ASSERT_EQ(code, 0) << "10: no window, 11: ended early, 12: the picture, 30: the tab";
    Picture p(tab), q(levels);
    ASSERT_TRUE(p.ok() && q.ok()) << IMG_GetError();
    done(tab);
    done(levels);
}

}  // namespace
