// End to end on the real game scene, headless and seeded: a finger held from the start of a
// level drives it through. Every passenger boards, pays and steps out, the cash, the counters
// and the bar move, and the finish ends the attempt: state END, the clock stopped, the result
// panel open.
#include "tests/support/GameSceneFixture.h"

#include <cstdio>

#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/render/SpriteRenderer.h"
#include "game/control/GameData.h"
#include "game/control/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/VehicleKind.h"
#include "game/passengers/ManController.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/LevelTime.h"
#include "game/ui/level/ProgresBarControl.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameScene.h"

namespace {

struct Attempt {
    int passengers = 0;
    int boarded = 0, paid = 0, steppedOut = 0;
    int cashBefore = 0;
    bool finished = false;
};

class ScenarioTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {
  protected:
    // This run is about the passengers, the cash and the finish, not about dodging: the road's
    // hazards (traffic, trains, red-light lines, pedestrian zones) are kept off it, so that a
    // held finger is not a gamble on the traffic's timing.
    void clearHazards() {
        hazards.clear();
        world.findGameObjectsWithTag("EnemyCar", hazards);
        for (eng::GameObject* o : hazards) world.destroy(o);
        for (const char* tag : {"StreeLight", "Pedestrian"}) {
            hazards.clear();
            world.findGameObjectsWithTag(tag, hazards);
            for (eng::GameObject* o : hazards) o->setActive(false);
        }
    }
    std::vector<eng::GameObject*> hazards;

    // Taps to start, then holds the screen to the finish, watching every passenger.
    Attempt holdThrough(int level) {
        store->setInt(StoreKey::CurrentLevel, level);
        load();
        Attempt r;
        r.cashBefore = store->getInt(StoreKey::Cash);
        r.passengers = static_cast<int>(car().MenToPickUpList.size());
        std::vector<int> seen(static_cast<size_t>(r.passengers), 0);  // 1 boarded, 2 paid
        press();                                                      // the start
        frame();
        lift();
        frame();
        press();
        const float limit = static_cast<float>(GameData().LevelRow(level).time) + 60;
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            clearHazards();
            frame();
            for (size_t k = 0; k < seen.size(); ++k) {
                auto* man = static_cast<ManController*>(car().MenToPickUpList[k].get());
                if (!man) continue;
                if (seen[k] == 0 && man->PickedByCar) {
                    seen[k] = 1;
                    ++r.boarded;
                }
                if (seen[k] == 1 && car().MenDropped > static_cast<int>(k)) {
                    seen[k] = 2;
                    ++r.paid;
                }
            }
            if (state() == END) {
                r.finished = car().LevelComplete;
                break;
            }
        }
        for (auto& m : car().MenToPickUpList) {
            auto* sr = m ? m->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
            if (sr && sr->color.a > 0.9f && m->PickedByCar) ++r.steppedOut;
        }
        return r;
    }
};

TEST_P(ScenarioTest, HoldingTheScreenDrivesTheLevelThrough) {
    const int level = GetParam();
    const Attempt r = holdThrough(level);
    ASSERT_TRUE(r.finished) << "level " << level << ": state " << state() << ", "
                            << car().MenDropped << " of " << r.passengers << " paid";
    EXPECT_GT(r.passengers, 0);
    EXPECT_EQ(r.boarded, r.passengers);
    EXPECT_EQ(r.paid, r.passengers);
    EXPECT_EQ(r.steppedOut, r.passengers);
    EXPECT_EQ(car().menPicked, r.passengers);
    EXPECT_EQ(car().currentManIndex, r.passengers);

    // Cash: the store grows by what was paid, the run's counter by twice that.
    const int paid = store->getInt(StoreKey::Cash) - r.cashBefore;
    EXPECT_GE(paid, 20 * r.passengers);
    EXPECT_EQ(hud().CashCollectedInThisRun, 2 * paid);
    EXPECT_EQ(hud().CashAmountText->text, std::to_string(store->getInt(StoreKey::Cash)));

    // The level's vehicle counter counts each drop-off.
    const std::string car = GameData().LevelRow(level).car;
    const std::string_view counter = VehicleKind::DropOffCounter(car);
    if (!counter.empty()) {
        EXPECT_EQ(store->getInt(counter), r.passengers) << car;
    }

    // Each slot of the bar carries both marks.
    eng::GameObject& bar = hud().PBC->gameObject();
    for (int i = 0; i < r.passengers && i < static_cast<int>(bar.childCount()); ++i) {
        EXPECT_TRUE(bar.child(static_cast<size_t>(i))->child(0)->activeSelf()) << i;
        EXPECT_TRUE(bar.child(static_cast<size_t>(i))->child(1)->activeSelf()) << i;
    }

    // The clock has stopped, the play time is taken and the result panel is up.
    const float left = hud().LT->f_spawnerTime;
    EXPECT_GT(TimerManager::Instance->gameTime, 0);
    EXPECT_TRUE(hud().GOPC->gameObject().activeSelf());
    seconds(3);
    EXPECT_EQ(hud().LT->f_spawnerTime, left);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScenarioTest, ::testing::Values(1, 20));

}  // namespace

// The same seed and the same touches replay a run exactly, traffic, passengers and all.
TEST_F(GameSceneFixture, ASeededReplayPlaysTheSameRunTwice) {
    struct Snapshot {
        eng::Vec3 car;
        int dropped = 0, cash = 0;
        GAMESTATE state = IDLE;
        size_t objects = 0;
        bool operator==(const Snapshot&) const = default;
    };
    auto play = [this] {
        auto runStore = eng::Store::inMemory();
        eng::Random::seed(99);
        eng::Input::reset();
        // Both runs as a later load of the process: the start-up splash would swallow the
        // first touches of the first run only.
        test::asAfterTheFirstLoad(*runStore);
        eng::World w;
        scene::registerScenes(w);
        InputReplay replay;
        std::string error;
        EXPECT_TRUE(replay.parse("0 down\n6 up\n7.5 down 300 700\n14 up\n15 down\n", error));
        w.loadScene(scene::kStartScene);
        for (int i = 0; i < 60 * 22; ++i) {
            replay.feed(w.clock().unscaledTime);
            w.tick(kFrame);
            eng::Input::endFrame();
        }
        Snapshot s{car().transform().position(), car().MenDropped, runStore->getInt(StoreKey::Cash),
                   GameStateManager::Instance()->eGameSate, w.objectCount()};
        eng::Input::reset();
        return s;
    };
    const Snapshot first = play();
    const Snapshot second = play();
    EXPECT_EQ(first, second) << "car " << first.car.x << "," << first.car.y << " vs "
                             << second.car.x << "," << second.car.y;
    EXPECT_GT(first.car.y, 5);  // it did drive
}

namespace {

using SilentRun = GameSceneFixture;

// Headless runs play every sound on a device that makes none: synthesising them would only cost
// start-up time and memory.
// (In a fresh process: other tests here make clips on purpose.)
TEST_F(SilentRun, ALevelPlayedWithoutADeviceMakesNoSound) {
    const int made = ::test::runInFreshProcess(
        "level",
        [&] {
            load();
            press();
            seconds(6);
            lift();
            seconds(2);
            int n = 0;
            for (const std::string& name : eng::SoundBank::standard().names())
                if (eng::SoundBank::standard().get(name)->made()) {
                    std::fprintf(stderr, "made: %s\n", name.c_str());
                    ++n;
                }
            return n;
        },
        60);
    EXPECT_EQ(made, 0);
}

}  // namespace
