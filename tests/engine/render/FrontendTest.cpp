// The frontends: SDL events routed into Input and the pause state, headless runs that save a
// picture, and (with CURBSIDE_REAL_WINDOW=1 and a display) the real window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/OffscreenFrontend.h"
#include "engine/app/SdlEventRouter.h"
#include "engine/app/SdlFrontend.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/RealWindow.h"

namespace eng {
namespace {

// The router tests pass hand-made SDL events through send and then look at the static Input state,
// the returned result and the world's pause state; this probe notes each pause call in order. The
// headless and window tests instead build an App, give it a frontend, register and load a scene,
// run it for a set time and check pixels of the saved picture. The window test does so in a fresh
// process, which reports back through its exit code.
class PauseProbe : public Cloneable<PauseProbe> {
  public:
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Input is static and outlives each test, so it is reset before and after; otherwise a button left
// down in one test would still be held in the next.
class RouterTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
    // Starts from a new Result each time, so its flags speak for this event alone. The window size
    // stays 540 by 960, while a test may change drawable to imitate a denser screen.
    SdlEventRouter::Result send(SDL_Event e) {
        SdlEventRouter::Result r;
        router.route(e, world, {540, 960}, drawable, r);
        return r;
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                           Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events keep their coordinates in different
        // members, so the fields must be written through the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    World world;
    SdlEventRouter router;
    Vec2 drawable{540, 960};
};

TEST_F(RouterTest, MouseButtonsAreOnePointer) {
    send(mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is not a pointer
    EXPECT_TRUE(Input::frameEvents().empty());
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // The second button joins the pointer that is already down and adds no event of its own.
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    send(mouse(SDL_MOUSEMOTION, 110, 210));
    // Replaces the previous move of the same frame, so only (120, 220) is kept.
    send(mouse(SDL_MOUSEMOTION, 120, 220));
    // No Up is reported yet; it comes with the release of the last held button.
    send(mouse(SDL_MOUSEBUTTONUP, 120, 220));
    EXPECT_TRUE(Input::anyPointerHeld());  // the right button is still down
    send(mouse(SDL_MOUSEBUTTONUP, 121, 221, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(Input::anyPointerHeld());
    const auto& ev = Input::frameEvents();
    ASSERT_EQ(ev.size(), 3u);  // down, one move (the latest), up
    EXPECT_EQ(ev[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[0].pixel, (Vec2{100, 200}));
    EXPECT_EQ(ev[1].type, PointerEvent::Type::Move);
    EXPECT_EQ(ev[1].pixel, (Vec2{120, 220}));
    EXPECT_EQ(ev[2].type, PointerEvent::Type::Up);
}

TEST_F(RouterTest, FingersAreSeparatePointersInDrawablePixels) {
    drawable = {1080, 1920};  // a high-density screen: twice the window's coordinates
    // Half of 1080 and a quarter of 1920 give the pixel (540, 480).
    send(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 9002, 0.1f, 0.9f));
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID. Accepting this one
    // would count the first finger twice, as pointer 1 and as pointer 0.
    send(mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // echo
    const auto& ev = Input::frameEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].id, 1);
    EXPECT_EQ(ev[1].id, 2);
    EXPECT_EQ(ev[0].pixel, (Vec2{540, 480}));
    send(finger(SDL_FINGERUP, 7001, 0.5f, 0.25f));
    EXPECT_FALSE(Input::pointerHeld(1));
    EXPECT_TRUE(Input::pointerHeld(2));
    // Pointer ids are slots and not SDL's finger ids: 1234 gets id 1, which 7001 gave up, while
    // 9002 keeps id 2.
    send(finger(SDL_FINGERDOWN, 1234, 0.2f, 0.2f));  // takes the free slot
    EXPECT_TRUE(Input::pointerHeld(1));
    // Mouse positions come in window coordinates and are scaled by 1080 / 540 = 2, so (10, 20)
    // becomes (20, 40).
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_EQ(Input::frameEvents().back().pixel, (Vec2{20, 40}));
}

TEST_F(RouterTest, KeysSpaceHoldsEscapeAndBackAreBackF11Toggles) {
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    // Space holds the screen as a press would, but without creating a pointer.
    EXPECT_TRUE(Input::screenHeld());
    EXPECT_FALSE(Input::anyPointerHeld());
    send(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_FALSE(Input::screenHeld());
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(Input::keyPressed(Key::Back));
    EXPECT_TRUE(Input::keyPressed(Key::Escape));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    // Clears the presses of this frame; without it Escape would still read as pressed when the
    // back key is checked below.
    Input::endFrame();
    send(key(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(Input::keyPressed(Key::Back));
    EXPECT_FALSE(Input::keyPressed(Key::Escape));
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDLK_F11)).toggleFullscreen);
    EXPECT_FALSE(send(key(SDL_KEYDOWN, SDLK_F11, true)).toggleFullscreen);  // held key repeats
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(send(quit).quit);
}

TEST_F(RouterTest, LosingFocusOrGoingAwayPausesAndComingBackResumes) {
    // The probe lives through all three cases, so its list at the end shows one pause and one
    // resume for each, six calls in total.
    auto* probe = world.create("Probe")->addComponent<PauseProbe>();
    struct Case {
        SDL_Event away, back;
    };
    SDL_Event bg{}, fg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    const Case cases[] = {
        {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
        {bg, fg},
    };
    for (const Case& c : cases) {
        // A button is held on going away, so that the pause has something to let go of.
        send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
        send(c.away);
        EXPECT_TRUE(world.applicationPaused());
        EXPECT_FALSE(Input::anyPointerHeld());  // a hold does not outlive the pause
        send(c.away);                           // told twice, paused once
        send(c.back);
        EXPECT_FALSE(world.applicationPaused());
        // The released button does not come back as a stray up.
        send(mouse(SDL_MOUSEBUTTONUP, 10, 10));
        Input::endFrame();
    }
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(HeadlessFrontendTest, HeadlessRunSavesItsLastFrame) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    fs::path file =
        fs::temp_directory_path() / ("curbside_shot_" + std::to_string(::getpid()) + ".png");
    Options o;
    o.headless = true;
    o.seconds = 0.5;
    o.windowWidth = 90;
    o.windowHeight = 160;
    // Asking for a screenshot is what makes a headless run choose the offscreen frontend; the next
    // test leaves it out and gets another one.
    o.screenshot = file.string();
    App app(o);
    auto f = App::makeFrontend(o);
    ASSERT_TRUE(dynamic_cast<OffscreenFrontend*>(f.get()));
    app.setFrontend(std::move(f));
    app.world().registerScene(0, [](World& w) {
        GameObject* cam = w.create("Main Camera");
        cam->addComponent<Camera>()->backgroundColor = Color::rgb(0x102030);
        GameObject* box = w.create("Box");
        auto* sr = box->addComponent<SpriteRenderer>(test::solidSprite("test/shot", 0xff8000));
        // The view is 9 by 16 units on 90 by 160 pixels, ten pixels to a unit. A box 4.5 wide
        // centred at 2.25 spans 0 to 4.5, which is pixel columns 45 to 90.
        sr->size = {4.5f, 16};
        box->transform().setPosition(Vec2{2.25f, 0});  // the right half of the view
    });
    app.world().loadScene(0);
    EXPECT_EQ(app.run(), 0);
    // The tolerance is a little more than one frame at 60 per second, as the run can only stop
    // between frames.
    EXPECT_NEAR(app.world().clock().unscaledTime, 0.5, 0.02);
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    // The loaded file may have another pixel layout, so it is converted to a known one before
    // colours are read.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(s->w, 90);
    EXPECT_EQ(s->h, 160);
    EXPECT_TRUE(test::nearColour(test::rgbOf(s, 20, 40), 0x102030));
    // Column 70 is tested near the top and near the bottom, because the box fills the full height.
    EXPECT_TRUE(test::nearColour(test::rgbOf(s, 70, 40), 0xff8000));
    EXPECT_TRUE(test::nearColour(test::rgbOf(s, 70, 120), 0xff8000));
    SDL_FreeSurface(s);
    SDL_FreeSurface(png);
    fs::remove(file);
}

TEST(HeadlessFrontendTest, PlainHeadlessDrawsNothingAndSaysSo) {
    Options o;
    o.headless = true;
    auto f = App::makeFrontend(o);
    ASSERT_TRUE(f);
    EXPECT_EQ(dynamic_cast<OffscreenFrontend*>(f.get()), nullptr);
    EXPECT_FALSE(f->saveScreenshot("/nonexistent/never.png"));
    EXPECT_EQ(Input::screenSize(), (Vec2{540, 960}));
}

// The real window, under a virtual display. scripts/test sets CURBSIDE_REAL_WINDOW=1 and DISPLAY.
TEST(RealWindowTest, ShowsTheSceneAndSavesIt) {
    if (!::test::realWindowWanted()) GTEST_SKIP() << ::test::kRealWindowHint;
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("curbside_window_" + ::test::freshProcessToken() + ".png");
    int code = ::test::runInFreshProcess(
        "window",
        [&] {
            // Must come before the frontend is made, since SDL reads the variable when it starts
            // its video part.
            setenv("SDL_VIDEODRIVER", "x11", 1);
            Options o;
            o.seconds = 1.0;
            o.windowWidth = 270;
            o.windowHeight = 480;
            o.screenshot = file.string();
            App app(o);
            auto f = App::makeFrontend(o);
            // Each failure returns its own code, which the parent prints the meaning of. The null
            // check comes first because makeFrontend may give no window.
            if (!f || !dynamic_cast<SdlFrontend*>(f.get())) return 10;
            app.setFrontend(std::move(f));
            if (!(Input::screenSize() == Vec2{270, 480})) return 11;
            app.world().registerScene(0, [](World& w) {
                GameObject* cam = w.create("Main Camera");
                cam->setTag("MainCamera");
                cam->addComponent<Camera>()->backgroundColor = Color::rgb(0x203040);
                GameObject* box = w.create("Box");
                auto* sr =
                    box->addComponent<SpriteRenderer>(test::solidSprite("test/window", 0x20e040));
                // Here 480 pixels show 16 units, 30 to a unit. The centre at y = 4 lies at row 240
                // - 4 * 30 = 120, and the box covers columns 105 to 165 and rows 90 to 150.
                sr->size = {2, 2};
                box->transform().setPosition(Vec2{0, 4});  // a quarter of the way down
            });
            app.world().loadScene(0);
            int rc = app.run();
            if (rc != 0) return 12;
            if (app.world().clock().frameCount <= 5) return 13;
            return 0;
        },
        30);
    // Stops here if the child failed, as there may then be no picture to load.
    ASSERT_EQ(code, 0) << "10: no window, 11: wrong size, 12: run failed, 13: too few frames";
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(s->w, 270);
    EXPECT_EQ(s->h, 480);
    EXPECT_TRUE(test::nearColour(test::rgbOf(s, 135, 120), 0x20e040));
    EXPECT_TRUE(test::nearColour(test::rgbOf(s, 20, 400), 0x203040));
    // The mirror image of the box's centre, row 360, must show the background; a picture saved
    // upside down would fail here.
    EXPECT_TRUE(test::nearColour(test::rgbOf(s, 135, 360), 0x203040));
    SDL_FreeSurface(s);
    SDL_FreeSurface(png);
    fs::remove(file);
}

}  // namespace
}  // namespace eng
