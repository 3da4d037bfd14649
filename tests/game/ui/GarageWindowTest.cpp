// The garage in the real window under a virtual display (scripts/test sets CURBSIDE_REAL_WINDOW=1
// and DISPLAY): the player clicks GARAGE on the home screen, drags the strip with the mouse to
// the next panels, picks a video car unlocked earlier, goes back and starts the level, which is
// driven in that car. Each kind's panel and the level are saved as pictures and checked for the
// cars' colours where they stand (CURBSIDE_KEEP_PICTURES=1 keeps them).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "game/ui/garage/ButtonControl.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/garage/SubGarageControl.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/HomePanelControl.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameScene.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowScript.h"

namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::pixelOf;
using test::Rgb;

// The share of pixels in a box of half-size `half` around (x, y) that pass `is`.
template <class Is>
float share(const Picture& p, eng::Vec2 at, int half, Is is) {
    int hits = 0, n = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) continue;
            const uint32_t c = p.pixel(x, y);
            ++n;
            hits += is(static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                       static_cast<int>(c & 0xff))
                        ? 1
                        : 0;
        }
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

bool taxiYellow(int r, int g, int b) {
    return r > 200 && g > 150 && b < 90;
}
bool videoOrange(int r, int g, int b) {
    return r > 200 && g > 50 && g < 150 && b < 90;
}
bool vipBlack(int r, int g, int b) {
    return r < 75 && g < 75 && b < 80;
}

class GarageWindowTest : public test::RealWindowTest {
  protected:
    GarageWindowTest() : RealWindowTest("garage") {}
};

// Where each shot's car stands, written by the game process for the checks.
struct Spot {
    float x = 0, y = 0;
};

TEST_F(GarageWindowTest, ClickGarageDragThePanelsAndDriveTheChosenCar) {
    const fs::path normal = picture("normal"), video = picture("video"), vip = picture("vip"),
                   level = picture("level"), spots = picture("spots").replace_extension(".txt");
    const int code = test::runInFreshProcess(
        "garage",
        [&] {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            auto store = eng::Store::inMemory();
            store->setInt(StoreKey::Guide1, 2);
            store->setInt(StoreKey::Guide2, 2);
            store->setInt(StoreKey::VIP, 1);
            store->setInt(StoreKey::Cash, 900);
            store->setInt(StoreKey::VideoCar(14), 1);  // the orange video car, watched before
            test::asAfterTheFirstLoad(*store);
            eng::Options o;
            o.seconds = 40;
            o.seed = 3;
            eng::App app(o);
            auto f = eng::App::makeFrontend(o);
            if (!f || !dynamic_cast<eng::SdlFrontend*>(f.get())) return 10;
            app.setFrontend(std::move(f));
            test::PointerScript mouse;
            int stage = 0, result = 11;
            bool redragged = false;
            double home = -1, at = 0;
            FILE* out = std::fopen(spots.string().c_str(), "w");
            eng::App* host = &app;
            auto shot = [&](const fs::path& file, eng::GameObject& car) {
                const eng::Vec2 p = pixelOf(car);
                std::fprintf(out, "%f %f\n", p.x, p.y);
                return host->frontend()->saveScreenshot(file.string());
            };
            app.beforeFrame.push_back([&](eng::World& w) {
                mouse.step();
                if (!HomePanelControl::Instance || mouse.busy()) return;
                if (home < 0) home = w.clock().time;
                const double t = w.clock().time - home;
                auto end = [&](int c) {
                    result = c;
                    host->quit(0);
                };
                GarageControl* g = GarageControl::Instance.get();
                const eng::Vec2 size = eng::Input::screenSize();
                const eng::Vec2 dragFrom{size.x * 0.9f, size.y * 0.28f},
                    dragTo{size.x * 0.15f, size.y * 0.28f};
                // Waits for the strip to settle on `want`; a drag the loaded machine lost (no
                // panel chosen a second later) is made once more.
                auto reached = [&](int want) {
                    if (g->SelectedSubPanelNumber == want) return true;
                    if (!redragged && t > at + 1.2) {
                        redragged = true;
                        mouse.drag(dragFrom, dragTo, 8);
                    }
                    return false;
                };
                switch (stage) {
                    case 0:  // the home screen has come in: click GARAGE
                        if (t < 1.0) return;
                        mouse.click(pixelOf(
                            *HomePanelControl::Instance->gameObject().findChild("GarageButton")));
                        stage = 1;
                        at = t;
                        return;
                    case 1:  // open: the first normal panel with the level's own car chosen
                        if (t < at + 1.0) return;
                        if (!g || !g->gameObject().activeInHierarchy()) return end(20);
                        if (g->SelectedSubPanelNumber != 0) return end(21);
                        if (!shot(normal, g->SubPanels[0]->CarButtons[0]->gameObject()))
                            return end(12);
                        // Two drags to the left: panel 1, then the video cars. Each covers most
                        // of a panel, so that it lands on the next one whether the frames make it
                        // a short swipe or a long drag.
                        mouse.drag(dragFrom, dragTo, 8);
                        redragged = false;
                        stage = 2;
                        at = t;
                        return;
                    case 2:
                        if (!reached(1)) return t > at + 4 ? end(22) : void();
                        if (t < at + 0.8) return;
                        mouse.drag(dragFrom, dragTo, 8);
                        redragged = false;
                        stage = 3;
                        at = t;
                        return;
                    case 3: {  // the video panel: click the unlocked orange car
                        if (!reached(2)) return t > at + 4 ? end(23) : void();
                        if (t < at + 1.0) return;
                        eng::GameObject& orange = g->SubPanels[2]->CarButtons[1]->gameObject();
                        if (!shot(video, orange)) return end(12);
                        mouse.click(pixelOf(orange));
                        stage = 4;
                        at = t;
                        return;
                    }
                    case 4:  // chosen; one more drag shows the VIP panel
                        if (t < at + 0.5) return;
                        if (eng::store().getString(StoreKey::CarType) != "VideoCar" ||
                            eng::store().getInt(StoreKey::CarId) != 14)
                            return end(24);
                        mouse.drag(dragFrom, dragTo, 8);
                        redragged = false;
                        stage = 5;
                        at = t;
                        return;
                    case 5:  // the VIP panel: the black car; then back
                        if (!reached(3)) return t > at + 4 ? end(25) : void();
                        if (t < at + 1.0) return;
                        if (!shot(vip, g->SubPanels[3]->CarButtons[0]->gameObject()))
                            return end(12);
                        mouse.click(pixelOf(g->BackButton->gameObject()));
                        stage = 6;
                        at = t;
                        return;
                    case 6:  // home again: tap off the buttons to start the level
                        if (t < at + 1.0) return;
                        if (g->gameObject().activeInHierarchy()) return end(26);
                        mouse.click({size.x * 0.5f, size.y * 0.45f});
                        stage = 7;
                        at = t;
                        return;
                    default: {  // a moment into the level: the orange car on the road
                        if (t < at + 1.5) return;
                        TargetWalker* car = GameCanvasControl::Instance->Car.get();
                        eng::Camera* cam = eng::Camera::main();
                        if (!car || !cam) return end(27);
                        const eng::Vec3 w3 = car->transform().position();
                        const eng::Vec2 px = cam->worldToScreen({w3.x, w3.y});
                        std::fprintf(out, "%f %f\n", px.x, px.y);
                        std::fclose(out);
                        out = nullptr;
                        return end(host->frontend()->saveScreenshot(level.string()) ? 0 : 12);
                    }
                }
            });
            scene::registerScenes(app.world());
            app.world().loadScene(scene::kStartScene);
            app.run();
            if (out) std::fclose(out);
            return result;
        },
        90);
    ASSERT_EQ(code, 0) << "10: no window, 11: ended early, 12: a picture, 2x: a check in the "
                          "game (see the test)";
    eng::Vec2 at[4];
    FILE* in = std::fopen(spots.string().c_str(), "r");
    ASSERT_TRUE(in);
    for (eng::Vec2& a : at) ASSERT_EQ(std::fscanf(in, "%f %f", &a.x, &a.y), 2);
    std::fclose(in);
    fs::remove(spots);
    struct Shot {
        const fs::path& file;
        bool (*is)(int, int, int);
        float least;
        const char* what;
    };
    const Shot shots[] = {
        {normal, taxiYellow, 0.08f, "the level's own taxi on the first normal panel"},
        {video, videoOrange, 0.08f, "the orange video car on the video panel"},
        {vip, vipBlack, 0.08f, "the black VIP car on the VIP panel"},
        {level, videoOrange, 0.08f, "the orange video car driven in the level"},
    };
    for (size_t i = 0; i < 4; ++i) {
        Picture p(shots[i].file);
        ASSERT_TRUE(p.ok()) << IMG_GetError();
        EXPECT_GT(share(p, at[i], 36, shots[i].is), shots[i].least)
            << shots[i].what << " at " << at[i].x << "," << at[i].y;
        done(shots[i].file);
    }
}

}  // namespace
