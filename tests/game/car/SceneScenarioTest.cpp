// The car in the real game scene, built headless and driven by the HUD's touch entry points.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/car/Cam.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/VehicleKind.h"
#include "game/level/GenerateRoad.h"
#include "game/passengers/ManController.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/TrainSpwaner.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameCanvasControl.h"
#include "tests/support/GameScene.h"

namespace {

struct SceneFixture : test::GameScene {
    static constexpr float kDt = 0.02f;
    // Takes every traffic vehicle off the road before each frame, for runs about the car's own
    // stops and zones.
    bool clearTraffic = true;
    // Also keeps pedestrian crossings and traffic lights off, for runs that hold through a level.
    bool clearWalkersAndLights = false;

    explicit SceneFixture(int level, bool noTraffic = true, uint64_t seed = 7)
        : clearTraffic(noTraffic) {
        eng::Random::seed(seed);
        store->setInt(StoreKey::CurrentLevel, level);
        // The run-long services exist before the game scene, as after the start scene.
        DeviceSupport::Get();
        world.loadScene(scene::kGameScene);
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (clearTraffic) {
                traffic.clear();
                world.findGameObjectsWithTag("EnemyCar", traffic);
                for (eng::GameObject* v : traffic) v->setActive(false);
            }
            if (clearWalkersAndLights) {
                for (const char* tag : {"StreeLight", "Pedestrian"}) {
                    traffic.clear();
                    world.findGameObjectsWithTag(tag, traffic);
                    for (eng::GameObject* v : traffic) v->setActive(false);
                }
            }
            world.tick(kDt);
        }
    }
    std::vector<eng::GameObject*> traffic;
    template <class F>
    bool stepUntil(F&& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    Cam* cam() const { return Cam::Instance.get(); }
    GAMESTATE state() const { return GameStateManager::Instance()->eGameSate; }
    eng::Vec2 carPos() const { return car()->transform().position().xy(); }
    void begin() {
        hud()->HideCityPanel();
        step();
    }
    void press() { hud()->TouchDetected(); }
    void lift() { hud()->NotTouching(); }
};

}  // namespace

TEST(CarScene, WaitsForTheStartControlThenCrawlsAndTheCameraLocksOnAtTheStartLine) {
    SceneFixture f(1);
    ASSERT_NE(f.car(), nullptr);
    ASSERT_NE(f.cam(), nullptr);
    EXPECT_EQ(f.car()->gameObject().tag(), "Car");
    EXPECT_GT(f.car()->RoadCount(), 2);
    EXPECT_EQ(f.state(), IDLE);

    // Held before play begins: nothing moves.
    f.car()->TouchDetected = true;
    const eng::Vec2 start = f.carPos();
    f.step(60);
    EXPECT_EQ(f.carPos(), start);
    f.car()->TouchDetected = false;

    f.begin();
    EXPECT_EQ(f.state(), GAMEING);
    const eng::Vec3 camStart = f.cam()->transform().position();
    // With no touch the car crawls; the camera stays put until the start line.
    f.stepUntil([&] { return f.cam()->followCamera; }, 2000);
    ASSERT_TRUE(f.cam()->followCamera);
    EXPECT_FLOAT_EQ(f.car()->m_speed, f.car()->m_MinSpeed);
    EXPECT_GT(f.carPos().y, start.y);
    EXPECT_EQ(f.cam()->transform().position(), camStart);
    f.step(30);
    const eng::Vec3 cam = f.cam()->transform().position();
    EXPECT_NEAR(cam.y - f.carPos().y, f.cam()->offset.y, 1e-3f);
    EXPECT_GT(cam.y, camStart.y);
}

namespace {

// Whether any crossing of road segment n is releasing traffic (null: the segment has none).
std::optional<bool> segmentReleasing(int n) {
    GenerateRoad* road = GameManager::Instance->RG.get();
    auto* list = road ? road->segmentList(n) : nullptr;
    if (!list || list->empty()) return std::nullopt;
    bool any = false;
    for (auto& filed : *list) {
        auto* crossing = static_cast<CrossingControl*>(filed.get());
        if (!crossing) continue;
        for (auto& s : crossing->CarSpawners)
            if (s && eng::isInvoking(s.get())) any = true;
        if (crossing->TS && eng::isInvoking(crossing->TS.get())) any = true;
    }
    return any;
}

}  // namespace

TEST(CarScene, PickUpLinesMoveTheTrafficAlongTheRoad) {
    // Level 5: three passengers, crossings in segments 0 to 2. Pick-up line k starts segment
    // k + 1 and, from the second on, stops segment k - 1.
    SceneFixture f(5);
    f.clearWalkersAndLights = true;  // held all the way: only the lines matter here
    f.begin();
    auto releasing = [] {
        std::vector<bool> on;
        for (int n = 0; n < 3; ++n) on.push_back(segmentReleasing(n).value_or(false));
        return on;
    };
    ASSERT_TRUE(segmentReleasing(2).has_value());
    EXPECT_EQ(releasing(), (std::vector<bool>{true, false, false}));
    const std::vector<bool> expected[] = {
        {true, true, false}, {false, true, true}, {false, false, true}};
    f.press();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // At a pick-up line nobody is aboard: as many boarded as paid.
        ASSERT_TRUE(f.stepUntil([&] {
            if (!f.car()->TouchDetected) f.press();
            return f.car()->pickUpAction && f.car()->menPicked == f.car()->MenDropped;
        }));
        EXPECT_EQ(f.car()->MenDropped, k);
        EXPECT_EQ(releasing(), expected[k]);
        ASSERT_TRUE(f.stepUntil([&] {
            if (!f.car()->TouchDetected) f.press();
            return f.car()->menPicked > k;
        }));
    }
}

TEST(CarScene, StopsAtThePickUpAndDrivesOnOnceThePassengerBoards) {
    SceneFixture f(1);
    f.begin();
    ASSERT_FALSE(f.car()->MenToPickUpList.empty());
    f.press();
    ASSERT_TRUE(f.stepUntil([&] { return f.car()->pickUpAction || f.car()->GameOver; }));
    ASSERT_FALSE(f.car()->GameOver);
    EXPECT_EQ(f.car()->menPicked, 0);
    ASSERT_TRUE(f.stepUntil([&] { return f.car()->stopAction || f.car()->GameOver; }));
    ASSERT_FALSE(f.car()->GameOver);
    EXPECT_FLOAT_EQ(f.car()->m_speed, 0);
    const eng::Vec2 stopped = f.carPos();
    f.step(5);
    EXPECT_EQ(f.carPos(), stopped);  // held, but the stop wins

    ASSERT_TRUE(f.stepUntil([&] { return f.car()->menPicked == 1; }, 1000));
    EXPECT_TRUE(f.car()->MenToPickUpList[0]->PickedByCar);
    ASSERT_TRUE(f.stepUntil([&] { return !f.car()->stopAction; }, 200));
    EXPECT_FALSE(f.car()->pickUpAction);
    f.step(20);
    EXPECT_GT(f.carPos().y + std::abs(f.carPos().x), stopped.y + std::abs(stopped.x));
}

TEST(CarScene, HoldingThroughTheFirstLevelReachesTheFinish) {
    SceneFixture f(1);
    f.store->setInt(StoreKey::NewYorkShown, 1);
    f.begin();
    f.press();
    // A payment leaves the car standing until the screen is held again.
    ASSERT_TRUE(f.stepUntil(
        [&] {
            if (!f.car()->TouchDetected) f.press();
            return f.state() == END;
        },
        60000));
    TargetWalker* car = f.car();
    EXPECT_TRUE(car->LevelComplete);
    EXPECT_FALSE(car->GameOver);
    EXPECT_FALSE(f.cam()->followCamera);
    EXPECT_EQ(car->MenDropped, static_cast<int>(car->MenToPickUpList.size()));
    const std::string_view counter =
        VehicleKind::DropOffCounter(GameDataManager::Instance()->LevelRow(1).car);
    ASSERT_FALSE(counter.empty());
    EXPECT_EQ(f.store->getInt(counter), car->MenDropped);
    EXPECT_EQ(f.store->getInt(StoreKey::NewYorkShown), 0);  // the first city alternates
    EXPECT_EQ(f.store->getInt(StoreKey::Guide2), 2);        // shown, then put away at the finish
    EXPECT_EQ(f.store->getInt(StoreKey::Guide3), 1);
    // It rolls on at 3 to the end of the road and stops there.
    f.step();
    EXPECT_FLOAT_EQ(car->m_speed, 3);
    ASSERT_TRUE(f.stepUntil([&] { return !car->m_running; }, 5000));
    EXPECT_EQ(car->nextRoad, car->RoadCount());
}

TEST(CarScene, TrafficCarWrecksTheCarAndNamesItsCrossing) {
    // Holding all the time in the first level runs into the cross traffic (with this seed's
    // release times).
    SceneFixture f(1, false, 8);
    f.store->setInt(StoreKey::ContinuousPassCount, 2);
    f.begin();
    f.press();
    ASSERT_TRUE(f.stepUntil([&] { return f.state() == END; }, 60000));
    TargetWalker* car = f.car();
    ASSERT_TRUE(car->GameOver);
    EXPECT_FALSE(car->LevelComplete);
    EXPECT_EQ(f.store->getInt(StoreKey::DestroyCarCount), 1);
    EXPECT_EQ(f.store->getInt(StoreKey::ContinuousPassCount), 0);
    EXPECT_TRUE(GameManager::Instance->DeadCrossing);
    EXPECT_FALSE(GameManager::Instance->HitByCarEnemy.empty());
    eng::GameObject* mark = f.world.find("CollisionCircle");
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(eng::Vec2::distance(mark->transform().position().xy(), f.carPos()), 1.5f);
    EXPECT_FALSE(f.cam()->followCamera);
}

TEST(CarScene, PedestrianZoneWrecksAndTheSecondChanceDrivesOn) {
    // Holding all the way through level 11 runs over its pedestrian crossing.
    SceneFixture f(11);
    f.store->setInt(StoreKey::ContinuousPassCount, 3);
    f.begin();
    f.press();
    ASSERT_TRUE(f.stepUntil(
        [&] {
            if (!f.car()->TouchDetected) f.press();
            return f.state() == END;
        },
        60000));
    TargetWalker* car = f.car();
    ASSERT_TRUE(car->GameOver);
    EXPECT_FALSE(car->m_running);
    EXPECT_FALSE(f.cam()->followCamera);
    ASSERT_TRUE(GameManager::Instance->PedestrianCrossing);
    EXPECT_EQ(f.store->getInt(StoreKey::ContinuousPassCount), 0);
    EXPECT_NE(f.world.find("CollisionCircle"), nullptr);
    EXPECT_NE(f.world.find("emoji"), nullptr);
    const eng::Vec2 wreck = f.carPos();
    f.step(50);
    EXPECT_EQ(f.carPos(), wreck);

    f.lift();  // the finger is off the screen while the video plays
    GameManager::Instance->GiveSecondChance();
    EXPECT_EQ(f.state(), GAMEING);
    EXPECT_TRUE(car->m_running);
    EXPECT_FALSE(car->GameOver);
    EXPECT_TRUE(car->ContinueState);
    EXPECT_TRUE(f.cam()->followCamera);
    f.step(20);  // the overlay's fade: collisions count again
    EXPECT_FALSE(car->ContinueState);
    EXPECT_EQ(f.carPos(), wreck);  // standing until the screen is held
    f.press();
    f.step(30);
    EXPECT_GT(eng::Vec2::distance(f.carPos(), wreck), 0.5f);
    EXPECT_FALSE(car->GameOver);
}
