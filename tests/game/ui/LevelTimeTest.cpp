// The level clock against a level table the test writes: its ticks, the red pulse of the last
// ten seconds, the star bars, the end of the level at zero, and the pauses while not playing.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/UiBuild.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/LevelTime.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr eng::Color kContentColour = eng::Color::rgb(0xFFE082);

class LevelTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameDataManager& data = GameData();
        data.readTable = [this](std::string_view name, std::string& text, std::string*) {
            if (name != "config/level") return false;
            text = "[{\"level\": 1, \"taskCount\": 1, \"time\": " + std::to_string(levelTime) +
                   ", \"lockStar\": 0, \"car\": \"的士\", \"Night\": 0, \"Crossing\": 0, "
                   "\"ColourLight\": 0}]";
            return true;
        };
        store->setInt(StoreKey::CurrentLevel, 1);
        world.create("HUD")->addComponent<GameCanvasControl>();
        eng::GameObject* canvas = eng::ui::makeCanvas(world, "Canvas");
        eng::ui::Image* box = eng::ui::makeImage(canvas, "Clock", "", {0, 160}, {300, 170});
        clock = box->gameObject().addComponent<LevelTime>();
        clock->textTime = eng::ui::makeLabel(&box->gameObject(), "Time", "", 60, {}, {300, 80});
        clock->textTime->color = kContentColour;
        for (size_t i = 0; i < 3; ++i)
            clock->stars[i] = eng::ui::makeImage(&box->gameObject(), "Star", "", {}, {60, 60});
        world.tick(kFrame);  // first frames: the clock's own start
    }

    void begin(int time) {
        // The table refuses times under 1 s; a row set by hand still reaches the clock.
        levelTime = std::max(time, 1);
        ASSERT_FALSE(GameData().DecodeLevelData());
        for (LevelData& row : GameData().levelsData) row.time = time;
        state().SetGameState(GAMEING);
        clock->StartLevelTimeActivity();
    }
    static GameStateManager& state() { return *GameStateManager::Instance(); }
    std::string shown() const { return clock->textTime->text; }
    // Frames until the text changes (at most `limit`).
    int framesUntilChange(int limit = 200) {
        const std::string before = shown();
        for (int i = 1; i <= limit; ++i) {
            world.tick(kFrame);
            if (shown() != before) return i;
        }
        return -1;
    }

    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    LevelTime* clock = nullptr;
    int levelTime = 65;
};

TEST_F(LevelTimeTest, SixtyFiveSecondsCountDownPulseRedAndEndAfterZero) {
    begin(65);
    EXPECT_EQ(clock->f_spawnerTime, 65);
    EXPECT_FLOAT_EQ(clock->f_threeStarTime, 0.7f * 65);

    // The first tick comes once a little over a second has been counted off.
    EXPECT_NEAR(framesUntilChange(), 61, 1);
    EXPECT_EQ(shown(), "1:04");
    EXPECT_EQ(clock->textTime->color, kContentColour);

    while (shown() != "0:11") ASSERT_GT(framesUntilChange(), 0);
    EXPECT_EQ(clock->textTime->color, kContentColour);
    ASSERT_GT(framesUntilChange(), 0);
    EXPECT_EQ(shown(), "0:10");
    // The pulse starts from white (its first frame already under way).
    EXPECT_GT(clock->textTime->color.b, 0.95f);
    for (int i = 0; i < 30; ++i) world.tick(kFrame);
    EXPECT_GT(clock->textTime->color.r, clock->textTime->color.g);  // and heads for red

    // The third star drained over the first 70 % of the time (45 whole ticks of its 45.5 s),
    // the second over the next 10 % (6 of 6.5), and the first has begun.
    EXPECT_NEAR(clock->stars[2]->fillAmount(), 0.5f / 45.5f, 1e-4);
    EXPECT_NEAR(clock->stars[1]->fillAmount(), 0.5f / 6.5f, 1e-4);
    EXPECT_NEAR(clock->stars[0]->fillAmount(), 9.0f / 13, 1e-4);  // 13 to 10

    while (shown() != "0:00") ASSERT_GT(framesUntilChange(), 0);
    EXPECT_EQ(state().eGameSate, GAMEING);
    EXPECT_NEAR(clock->stars[0]->fillAmount(), 0, 1e-4);
    world.tick(kFrame);
    EXPECT_EQ(state().eGameSate, END);
}

TEST_F(LevelTimeTest, AZeroTimeEndsTheLevelOnTheFirstFrameOfPlay) {
    begin(0);
    world.tick(kFrame);
    EXPECT_EQ(state().eGameSate, END);
}

TEST_F(LevelTimeTest, TheClockStandsWhileTheLevelIsNotBeingPlayed) {
    begin(65);
    EXPECT_NEAR(framesUntilChange(), 61, 1);
    for (GAMESTATE s : {RESURGENCE, IDLE, END}) {
        state().SetGameState(s);
        EXPECT_EQ(framesUntilChange(300), -1) << s;
    }
    // A revival lets it run on from where it stood.
    state().SetGameState(GAMEING);
    EXPECT_GT(framesUntilChange(), 0);
    EXPECT_EQ(shown(), "1:03");
}

TEST(TimerManagerTest, PlayTimeIsRealTimeFromTheStartWhateverTheClock) {
    eng::World world;
    double now = 100;
    world.clock().realSource = [&now] { return now; };
    TimerManager& t = TimerManager::Get();
    t.recordTime();
    now += 40;
    t.IncreaseTime();
    t.GameTime();
    EXPECT_FLOAT_EQ(t.gameTime, 40);
    EXPECT_FLOAT_EQ(t.AdTimer, 40);
    // A second copy in a later scene removes itself and the first keeps its figures.
    eng::GameObject* copy = world.create("TimerManager");
    copy->addComponent<TimerManager>();
    world.tick(kFrame);
    EXPECT_EQ(TimerManager::Instance.get(), &t);
    EXPECT_FLOAT_EQ(TimerManager::Instance->recordedTime, 100);
}

}  // namespace
