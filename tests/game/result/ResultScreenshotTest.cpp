// The result panel in the real window under a virtual display (scripts/test sets
// CURBSIDE_REAL_WINDOW=1 and DISPLAY): after a pass and after a wreck, each saved as a picture
// and checked for what a player must see there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameScene.h"
#include "game/control/TimerManager.h"
#include "game/data/StoreKey.h"
#include "game/services/DesktopServices.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameScene.h"
#include "tests/support/Picture.h"
#include "tests/support/RealWindow.h"

namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::Rgb;

// The mean colour of a small square around a point given in canvas units (1080 x 1920, origin
// bottom left), as the 9:16 window shows it.
Rgb at(const Picture& p, float cx, float cy) {
    return p.mean(static_cast<int>(cx / 1080.0f * p.width()),
                  static_cast<int>((1 - cy / 1920.0f) * p.height()), 4);
}
std::string show(Rgb c) {
    return c.text();
}
bool gold(Rgb c) {
    return c.r > 200 && c.g > 140 && c.b < 110;
}
bool green(Rgb c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}
bool blue(Rgb c) {
    return c.b > c.r + 40 && c.b > c.g + 10;
}

class ResultWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!::test::realWindowWanted()) GTEST_SKIP() << ::test::kRealWindowHint;
    }
    // Plays level 1 in a 540 x 960 window; a second into play `end` ends the attempt, and
    // 1.5 s after the panel shows its result the frame is saved.
    fs::path shoot(const std::string& name, const std::function<void(GameCanvasControl&)>& end) {
        const fs::path file = fs::temp_directory_path() / ("curbside_result_" + name + "_" +
                                                           test::freshProcessToken() + ".png");
        const fs::path data =
            fs::temp_directory_path() / ("curbside_result_data_" + test::freshProcessToken());
        const int code = test::runInFreshProcess(
            name,
            [&] {
                setenv("SDL_VIDEODRIVER", "x11", 1);
                auto store = eng::Store::inMemory();
                store->setInt(StoreKey::SelectLevel, 1);
                store->setInt(StoreKey::Guide1, 2);
                store->setInt(StoreKey::Guide2, 2);
                test::asAfterTheFirstLoad(*store);
                GameOptions o;
                o.seconds = 40;
                eng::App app(o);
                auto f = eng::App::makeFrontend(o);
                if (!f || !dynamic_cast<eng::SdlFrontend*>(f.get())) return 10;
                app.setFrontend(std::move(f));
                fs::create_directories(data);
                if (installDesktopServices(app, o, data) >= 0) return 11;
                double endedAt = -1, shownAt = -1;
                bool saved = false;
                eng::App* host = &app;
                app.beforeFrame.push_back([&, host](eng::World& w) {
                    GameCanvasControl* hud = GameCanvasControl::Instance.get();
                    if (!hud || !hud->LevelStarted() || saved) return;
                    const double now = w.clock().time;
                    if (endedAt < 0) endedAt = now + 1;
                    if (endedAt > 0 && now >= endedAt && hud->GOPC &&
                        !hud->GOPC->gameObject().activeSelf()) {
                        end(*hud);
                        endedAt = 0;
                    }
                    GameOverPanelControl* panel = hud->GOPC.get();
                    if (panel && panel->ResultShown() && shownAt < 0) shownAt = now;
                    if (shownAt >= 0 && now >= shownAt + 1.5) {
                        saved = host->frontend()->saveScreenshot(file.string());
                        host->quit(saved ? 0 : 12);
                    }
                });
                scene::registerScenes(app.world());
                app.world().loadScene(scene::kStartScene);
                const int rc = app.run();
                return saved ? rc : 13;
            },
            90);
        fs::remove_all(data);
        EXPECT_EQ(code, 0) << "10: no window, 11: services, 12: the picture, 13: no result";
        return file;
    }
};

// Panel places, canvas units: the stars, the collect / continue button, the triple-cash offer.
constexpr float kStarX[] = {330, 540, 750};
constexpr float kStarY[] = {1200, 1224, 1200};

TEST_F(ResultWindowTest, APassShowsItsStarsTheCashAndTheWaysOn) {
    const fs::path file = shoot("pass", [](GameCanvasControl& hud) {
        // The finish reached quickly with a fare collected: three stars.
        hud.CashCollectedInThisRun = 120;
        TimerManager::Get().gameTime = 1;
        hud.Car->LevelComplete = true;
        hud.GameEnd();
    });
    Picture p(file);
    ASSERT_TRUE(p.ok()) << IMG_GetError();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(gold(at(p, kStarX[i], kStarY[i])))
            << "star " << i << " " << show(at(p, kStarX[i], kStarY[i]));
    const Rgb collect = at(p, 540, 540);
    EXPECT_TRUE(green(collect)) << show(collect);
    // The orange triple-cash offer, beside its pictures and words.
    const Rgb triple = at(p, 262, 730), triple2 = at(p, 818, 730);
    EXPECT_TRUE((triple.r > 200 && triple.b < 120) || (triple2.r > 200 && triple2.b < 120))
        << show(triple) << " " << show(triple2);
    if (!HasFailure()) fs::remove(file);
}

TEST_F(ResultWindowTest, AWreckShowsTheFailureAndTheWayOn) {
    const fs::path file = shoot("wreck", [](GameCanvasControl& hud) {
        // Wrecked right at the start: too early on the road for a second chance.
        hud.Car->Dead(hud.Car->transform().position());
    });
    Picture p(file);
    ASSERT_TRUE(p.ok()) << IMG_GetError();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(gold(at(p, kStarX[i], kStarY[i])))
            << "star " << i << " " << show(at(p, kStarX[i], kStarY[i]));
    const Rgb next = at(p, 540, 620);
    EXPECT_TRUE(blue(next)) << "the continue button " << show(next);
    if (!HasFailure()) fs::remove(file);
}

}  // namespace
