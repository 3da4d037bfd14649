// The start-up and the outside services in the real window under a virtual display (scripts/test
// sets CURBSIDE_REAL_WINDOW=1 and DISPLAY): a fresh start shows the splash, then the consent
// window (the rules apply by default); accepting it leads to the home screen, and RANK opens the
// leaderboard with the best level passed. Each is saved as a picture and checked, and so is the
// store (CURBSIDE_KEEP_PICTURES=1 keeps the pictures).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/scene/GameScene.h"
#include "game/data/GameOptions.h"
#include "game/data/StoreKey.h"
#include "game/services/BrowserLink.h"
#include "game/services/DesktopServices.h"
#include "game/services/GDPRConsentManager.h"
#include "game/services/LeaderboardScreen.h"
#include "game/ui/menus/CanvasSplash.h"
#include "game/ui/menus/HomePanelControl.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/Picture.h"
#include "tests/support/RealWindow.h"

namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::Rgb;

// The centre of an element in window pixels.
eng::Vec2 pixelOf(eng::GameObject& o) {
    auto* rt = eng::ui::RectTransform::of(&o);
    eng::ui::UiRect r = rt->frame().bounds();
    eng::GameObject* top = &o;
    while (top->parent()) top = top->parent();
    auto* canvas = top->getComponent<eng::ui::Canvas>();
    return canvas->canvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
}

eng::GameObject* below(eng::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (eng::GameObject* c : root->children())
        if (eng::GameObject* hit = below(c, name)) return hit;
    return nullptr;
}

// The mean colour around a point in canvas units (1080 x 1920, origin bottom left) of a 9:16
// picture.
Rgb at(const Picture& p, float cx, float cy) {
    return p.mean(static_cast<int>(cx / 1080.0f * p.width()),
                  static_cast<int>((1 - cy / 1920.0f) * p.height()), 4);
}
bool green(Rgb c) {
    return c.g > c.r + 30 && c.g > c.b + 20;
}
bool white(Rgb c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool yellow(Rgb c) {
    return c.r > 200 && c.g > 140 && c.b < 110;
}
bool nightSky(Rgb c) {
    return c.b > c.r + 20 && c.r < 90;
}

bool keepPictures() {
    const char* k = std::getenv("CURBSIDE_KEEP_PICTURES");
    return k && std::string(k) == "1";
}

class ServicesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!::test::realWindowWanted()) GTEST_SKIP() << ::test::kRealWindowHint;
    }
    fs::path picture(const std::string& name) {
        return fs::temp_directory_path() /
               ("curbside_services_" + name + "_" + test::freshProcessToken() + ".png");
    }
    void done(const fs::path& file) {
        if (!HasFailure() && !keepPictures()) fs::remove(file);
    }
};

TEST_F(ServicesWindowTest, AFreshStartShowsTheSplashThenAsksForConsentThenTheBoardShowsTheBest) {
    const fs::path splash = picture("splash"), consent = picture("consent"), home = picture("home"),
                   board = picture("board");
    const fs::path data =
        fs::temp_directory_path() / ("curbside_services_data_" + test::freshProcessToken());
    const int code = test::runInFreshProcess(
        "start",
        [&] {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            auto store = eng::Store::inMemory();
            // Five levels passed with three stars each; the first-play guides done.
            for (int n = 1; n <= 5; ++n) store->setInt(StoreKey::LevelStar(n), 3);
            store->setInt(StoreKey::CurrentLevel, 6);
            store->setInt(StoreKey::PassLevel, 5);
            store->setInt(StoreKey::AllStar, 15);
            store->setInt(StoreKey::Guide1, 2);
            store->setInt(StoreKey::Guide2, 2);
            BrowserLink::opener = [](std::string_view) { return true; };
            GameOptions o;
            o.seconds = 30;
            o.seed = 3;
            eng::App app(o);
            auto f = eng::App::makeFrontend(o);
            if (!f || !dynamic_cast<eng::SdlFrontend*>(f.get())) return 10;
            app.setFrontend(std::move(f));
            fs::create_directories(data);
            if (installDesktopServices(app, o, data) >= 0) return 11;
            int stage = 0, result = 13, tapFrame = -1;
            double since = 0;
            eng::Vec2 tapAt;
            eng::App* host = &app;
            auto tap = [&](eng::GameObject* o) {
                tapAt = pixelOf(*o);
                tapFrame = 0;
            };
            auto finish = [&](int c) {
                result = c;
                host->quit(0);
            };
            app.beforeFrame.push_back([&, host](eng::World& w) {
                if (tapFrame == 0) eng::Input::pointerDown(0, tapAt);
                if (tapFrame == 2) eng::Input::pointerUp(0, tapAt);
                if (tapFrame >= 0 && ++tapFrame > 2) tapFrame = -1;
                if (!HomePanelControl::Instance) return;
                const double t = w.clock().time;
                GDPRConsentManager* m = GDPRConsentManager::Instance();
                eng::GameObject* window = m->consentWindow.get();
                switch (stage) {
                    case 0:  // the splash lies over the game scene
                        if (t < 1.5) return;
                        if (!host->frontend()->saveScreenshot(splash.string())) return finish(12);
                        stage = 1;
                        return;
                    case 1:  // the splash has gone: the consent window asks
                        if (t < CanvasSplash::kSeconds + 0.8) return;
                        if (!window || !window->activeInHierarchy()) return finish(20);
                        if (!host->frontend()->saveScreenshot(consent.string())) return finish(12);
                        tap(below(window, "GiveConsentButton"));
                        stage = 2;
                        since = t;
                        return;
                    case 2:  // accepted: the home screen
                        if (t < since + 1.0) return;
                        if (window->activeInHierarchy()) return finish(21);
                        if (!host->frontend()->saveScreenshot(home.string())) return finish(12);
                        tap(below(&HomePanelControl::Instance->gameObject(), "LeaderBoardButton"));
                        stage = 3;
                        since = t;
                        return;
                    default:  // the leaderboard
                        if (t < since + 1.0) return;
                        if (!LeaderboardScreen::Instance || !LeaderboardScreen::Instance->Showing())
                            return finish(22);
                        if (LeaderboardScreen::Instance->scoreText->text != "5") return finish(23);
                        if (!host->frontend()->saveScreenshot(board.string())) return finish(12);
                        const eng::Store& s = eng::store();
                        if (s.getInt(StoreKey::hasConsentTaken) != 1 ||
                            s.getInt(StoreKey::isGDPRVerified) != 1 ||
                            s.getInt(StoreKey::isPersonalizedContentallowed) != 1)
                            return finish(24);
                        if (s.getInt(StoreKey::LeaderboardBest) != 5) return finish(25);
                        return finish(0);
                }
            });
            scene::registerScenes(app.world());
            app.world().loadScene(scene::kStartScene);
            app.run();
            return result;
        },
        90);
    fs::remove_all(data);
    ASSERT_EQ(code, 0) << "10: no window, 11: services, 12: a picture, 13: ended early, "
                          "20: no consent window, 21: still asking, 22: no board, 23: its score, "
                          "24: consent keys, 25: the board's stored best";
    Picture a(splash), b(consent), c(home), d(board);
    ASSERT_TRUE(a.ok() && b.ok() && c.ok() && d.ok()) << IMG_GetError();
    // The splash's night sky across the top, and the loading bar's green.
    EXPECT_TRUE(nightSky(at(a, 540, 1850))) << at(a, 540, 1850).text();
    EXPECT_TRUE(green(at(a, 300, 200))) << at(a, 300, 200).text();
    // The consent window: its white card and its green accept button.
    EXPECT_TRUE(white(at(b, 140, 960))) << at(b, 140, 960).text();
    EXPECT_TRUE(green(at(b, 540, 750))) << at(b, 540, 750).text();
    // Home: no card any more, the yellow RANK button bottom right.
    EXPECT_FALSE(white(at(c, 140, 960))) << at(c, 140, 960).text();
    EXPECT_TRUE(yellow(at(c, 960, 250))) << at(c, 960, 250).text();
    // The board: its white card and the yellow rank badge of the player's row.
    EXPECT_TRUE(white(at(d, 140, 800))) << at(d, 140, 800).text();
    EXPECT_TRUE(yellow(at(d, 196, 970))) << at(d, 196, 970).text();
    for (const fs::path& f : {splash, consent, home, board}) done(f);
}

}  // namespace
