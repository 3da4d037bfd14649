// The traffic in the real game scene: a car held into a busy crossing is wrecked by a traffic
// car with the crossing recorded, while a driver who waits for a gap gets through; a traffic
// light's line wrecks the car on red and lets it pass on green.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameStateManager.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/passengers/Pedestrian.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/StreetLight.h"
#include "tests/game/traffic/SceneFixture.h"

using traffictest::SceneFixture;

namespace {

enum class Outcome { Wrecked, Passed, Neither };

// Level 3 opens with a one-lane crossing before its first pick-up. The car crawls (as it does
// until the screen is held) for `wait` seconds while the traffic runs, then is held until it is
// wrecked or well past the crossing's street.
struct CrossingRun {
    Outcome outcome = Outcome::Neither;
    CrossingControl* crossing = nullptr;
    CrossingControl* cause = nullptr;
    int destroyCount = 0;
    GAMESTATE state = IDLE;
};

CrossingRun holdThroughFirstCrossing(float wait) {
    SceneFixture f(3);
    CrossingRun r;
    GenerateRoad* road = f.road();
    if (!road || road->FirstCrossings.empty()) return r;
    r.crossing = static_cast<CrossingControl*>(road->FirstCrossings[0].get());
    const float laneY = r.crossing->CarSpawners[0]->transform().position().y;
    f.begin();
    f.step(static_cast<int>(wait / SceneFixture::kDt));
    f.press();
    f.stepUntil(
        [&] {
            return f.car()->GameOver || f.car()->transform().position().y > laneY + 3 ||
                   f.car()->stopAction;
        },
        3000);
    r.outcome = f.car()->GameOver                               ? Outcome::Wrecked
                : f.car()->transform().position().y > laneY + 3 ? Outcome::Passed
                                                                : Outcome::Neither;
    r.cause = GameManager::Instance->DeadCrossing.get();
    r.destroyCount = f.store->getInt(StoreKey::DestroyCarCount);
    f.step(5);
    r.state = GameStateManager::Instance()->eGameSate;
    return r;
}

}  // namespace

TEST(TrafficScene, HeldIntoTrafficTheCarIsWreckedAndTheCrossingRecordedButAGapLetsItThrough) {
    int wrecked = 0, passed = 0;
    for (int k = 0; k < 24 && (wrecked == 0 || passed == 0); ++k) {
        const float wait = 0.1f * static_cast<float>(k);
        SCOPED_TRACE(testing::Message() << "crawling " << wait << " s");
        const CrossingRun r = holdThroughFirstCrossing(wait);
        ASSERT_NE(r.crossing, nullptr);
        ASSERT_NE(r.outcome, Outcome::Neither);
        if (r.outcome == Outcome::Wrecked) {
            ++wrecked;
            EXPECT_EQ(r.cause, r.crossing);
            EXPECT_EQ(r.destroyCount, 1);
            EXPECT_EQ(r.state, END);
        } else {
            ++passed;
            EXPECT_EQ(r.cause, nullptr);
            EXPECT_EQ(r.destroyCount, 0);
        }
    }
    EXPECT_GT(wrecked, 0);
    EXPECT_GT(passed, 0);
}

namespace {

struct LightRun {
    bool wrecked = false;
    bool passed = false;
    StreetLightState phase = StreetLightState::Red;  // when the car reached the line
    StreetLight* light = nullptr;
    StreetLight* cause = nullptr;
    int count = 0;
};

// Level 3 with its traffic and walkers taken away and a traffic light switched on at the start
// of its first driven straight; the car is held from `wait` seconds on.
LightRun holdThroughLight(float wait) {
    SceneFixture f(3);
    LightRun r;
    GenerateRoad* road = f.road();
    for (int n = 0; n < 5; ++n) road->StopSpawnCarForSegment(n);
    for (auto* list : {&road->FirstCrossings, &road->SeccondCrossings, &road->ThirdCrossings,
                       &road->FourthCrossings, &road->FifthCrossings})
        for (auto& c : *list)
            if (c) static_cast<CrossingControl*>(c.get())->destoryTheCrossingCar();
    f.step(60);  // the road builder switches its lights and walkers on after a second
    for (eng::GameObject* piece : road->gameObject().children()) {
        if (eng::GameObject* p = piece->findChild("Pedestrian")) p->setActive(false);
        if (eng::GameObject* l = piece->findChild("streetlight")) l->setActive(false);
    }
    // Children 0 and 1 are the initial roads (scenery).
    eng::GameObject* first = road->gameObject().child(2);
    eng::GameObject* lightObj = first->findChild("streetlight");
    if (!lightObj) return r;
    lightObj->setActive(true);
    r.light = lightObj->getComponent<StreetLight>();
    const float lineY = lightObj->transform().position().y;
    f.step(static_cast<int>(wait / SceneFixture::kDt));
    f.begin();
    f.press();
    bool reached = false;
    f.stepUntil(
        [&] {
            // The car's nose (0.9 ahead) meets the line's box (0.15 deep) first.
            if (!reached && f.car()->transform().position().y + 0.9f >= lineY - 0.15f) {
                reached = true;
                r.phase = GameStateManager::Instance()->streetLightState;
            }
            return f.car()->GameOver || f.car()->transform().position().y > lineY + 3;
        },
        3000);
    r.wrecked = f.car()->GameOver;
    r.passed = f.car()->transform().position().y > lineY + 3;
    r.cause = GameManager::Instance->StreetLightCrossing.get();
    r.count = f.store->getInt(StoreKey::StreeLightCount);
    return r;
}

}  // namespace

TEST(TrafficScene, ALightsLineWrecksTheCarOnRedAndLetsItPassOnGreen) {
    int red = 0, green = 0;
    for (int k = 0; k < 16; ++k) {
        const float wait = 0.5f * static_cast<float>(k);
        SCOPED_TRACE(testing::Message() << "waiting " << wait << " s");
        const LightRun r = holdThroughLight(wait);
        ASSERT_NE(r.light, nullptr);
        if (r.phase == StreetLightState::Red) {
            ++red;
            EXPECT_TRUE(r.wrecked);
            EXPECT_EQ(r.cause, r.light);
            EXPECT_EQ(r.count, 1);
        } else {
            ++green;
            EXPECT_TRUE(r.passed);
            EXPECT_FALSE(r.wrecked);
            EXPECT_EQ(r.cause, nullptr);
            EXPECT_EQ(r.count, 0);
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
}

TEST(TrafficScene, TheFirstCrossingsCarsCarryTheTakeCareHintUntilTheFirstDropOff) {
    for (int guide3 : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "Guide3 " << guide3);
        eng::Random::seed(7);
        auto store = eng::Store::inMemory();
        store->setInt(StoreKey::CurrentLevel, 1);
        store->setInt(StoreKey::Guide3, guide3);
        eng::World world;
        scene::registerScenes(world);
        world.loadScene(scene::kGameScene);
        for (int i = 0; i < 150; ++i) world.tick(SceneFixture::kDt);
        GenerateRoad* road = GameManager::Instance->RG.get();
        ASSERT_FALSE(road->FirstCrossings.empty());
        const std::string first = road->FirstCrossings[0]->gameObject().name;
        const bool opposite = first.find("HorizontalCrossingOpposite") != std::string::npos;
        std::vector<EnemyCarControl*> cars;
        world.findObjectsOfType(cars);
        int hinted = 0, plain = 0;
        for (EnemyCarControl* c : cars) {
            if (!c->CS || !c->CS->CC) continue;
            // Each spawner's first car is released while the road is being laid, before the
            // crossings are numbered, when every crossing of the first one's kind still has its
            // name; on the long streets those cars are still out there.
            if (!c->CS->CarsSpawned.empty() && c->CS->CarsSpawned[0].get() == &c->gameObject())
                continue;
            eng::GameObject* hint = c->gameObject().findChild("TakeCare");
            ASSERT_NE(hint, nullptr);
            const bool mine = c->CS->CC->gameObject().name == first && guide3 == 0;
            EXPECT_EQ(hint->activeSelf(), mine);
            if (mine) {
                ++hinted;
                EXPECT_TRUE(hint->child(0)->activeSelf());
                EXPECT_TRUE(hint->child(1)->activeSelf());
                EXPECT_EQ(hint->child(1)->transform().localScale().x, opposite ? -1.0f : 1.0f);
            } else {
                ++plain;
            }
        }
        EXPECT_EQ(hinted > 0, guide3 == 0);
        EXPECT_GT(plain, 0);
    }
}
