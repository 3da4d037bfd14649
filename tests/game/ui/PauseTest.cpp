// The pause screen on the real game scene: Escape or back in a level pauses, losing the focus
// shows it too, a paused game counts no time and moves nothing, Resume goes on and Home leaves
// for the home screen.
#include "tests/support/GameSceneFixture.h"

#include "game/control/TimerManager.h"
#include "game/ui/level/LevelTime.h"
#include "game/ui/level/PausePanelControl.h"
#include "game/ui/menus/HomePanelControl.h"

namespace {

class PauseTest : public GameSceneFixture {
  protected:
    // The level started and the car driving.
    void drive() {
        load();
        press();  // the start
        frame();
        lift();
        frame();
        press();
        seconds(1);
    }
    void back() {
        eng::Input::keyDown(eng::Key::Back);
        frame();
        eng::Input::keyUp(eng::Key::Back);
        frame();
    }
    static PausePanelControl& pause() { return *PausePanelControl::Instance; }
    static bool shown() { return pause().Panel->activeInHierarchy(); }
};

TEST_F(PauseTest, BackInALevelPausesAndAPausedGameMovesNothingAndCountsNoTime) {
    drive();
    TimerManager& timer = TimerManager::Get();
    back();
    ASSERT_TRUE(pause().Paused());
    EXPECT_TRUE(shown());
    EXPECT_FALSE(car().TouchDetected);
    const eng::Vec3 at = car().transform().position();
    const float clock = hud().LT->f_spawnerTime;
    seconds(5);
    EXPECT_EQ(car().transform().position().xy(), at.xy());
    EXPECT_EQ(hud().LT->f_spawnerTime, clock);
    EXPECT_EQ(state(), GAMEING);

    pause().OnResumePressed();
    EXPECT_FALSE(shown());
    seconds(1);
    timer.GameTime();
    // Two seconds of play around five paused ones.
    EXPECT_NEAR(timer.gameTime, 2.0f, 0.2f);
    EXPECT_NE(car().transform().position().xy(), at.xy());
}

TEST_F(PauseTest, BackAgainResumes) {
    drive();
    back();
    ASSERT_TRUE(pause().Paused());
    back();
    EXPECT_FALSE(pause().Paused());
    EXPECT_EQ(world.clock().timeScale, 1);
}

TEST_F(PauseTest, LosingTheFocusShowsThePauseScreenWhichStaysWhenTheFocusComesBack) {
    drive();
    world.setApplicationPaused(true);
    EXPECT_TRUE(pause().Paused());
    world.setApplicationPaused(false);
    frame();
    EXPECT_TRUE(shown());
    EXPECT_EQ(world.clock().timeScale, 0);
}

TEST_F(PauseTest, OnlyALevelUnderWayPauses) {
    load();
    back();  // the home screen: nothing to pause
    EXPECT_FALSE(pause().Paused());
    world.setApplicationPaused(true);
    world.setApplicationPaused(false);
    EXPECT_FALSE(pause().Paused());
    press();
    frame();
    lift();
    frame();
    // Where the back key belongs to the host, it does not pause.
    pause().backPauses = [] { return false; };
    back();
    EXPECT_FALSE(pause().Paused());
    pause().backPauses = [] { return true; };
    back();
    EXPECT_TRUE(pause().Paused());
}

TEST_F(PauseTest, HomeLeavesTheAttemptForTheHomeScreen) {
    drive();
    back();
    pause().OnHomePressed();
    frame();
    EXPECT_EQ(world.clock().timeScale, 1);
    EXPECT_EQ(state(), IDLE);
    EXPECT_FALSE(hud().LevelStarted());
    EXPECT_TRUE(HomePanelControl::Instance->gameObject().activeInHierarchy());
    EXPECT_FALSE(PausePanelControl::Instance->Paused());
}

}  // namespace
