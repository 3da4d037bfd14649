// Car spawners: the rotation and delays set by the level, release timing, pooling, routes that
// make a new car each time, the night-light pass, and crossings started, stopped and cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/control/GameStateManager.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/EnemyCarFollowScript.h"
#include "tests/game/traffic/TrafficFixture.h"

using traffictest::TrafficFixture;

namespace {

// A template list of n plain cars (entries 0..n-1) taken from the game's own models.
std::vector<eng::Ref<eng::GameObject>> firstModels(const TrafficFixture& f, size_t n) {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(f.cars[i]);
    return out;
}

}  // namespace

TEST(CarSpawner, RotationAndDelayRangeFollowTheLevel) {
    struct Case {
        int level;
        size_t models;  // entries in EnemmyCars
        bool truck;
        bool fixed;
        int range;
        float min, max;
    } cases[] = {
        {1, 29, false, false, 9, 1.6f, 2.6f},     {5, 29, false, false, 10, 1.6f, 2.6f},
        {12, 29, false, false, 11, 1.58f, 2.58f}, {50, 29, true, false, 20, 1.2f, 2.2f},
        {60, 29, false, false, 21, 1.1f, 2.1f},   {200, 29, true, false, 29, 1.1f, 2.1f},
        {30, 2, false, false, 1, 1.4f, 2.4f},     {30, 2, true, false, 2, 1.4f, 2.4f},
        {50, 29, false, true, 19, 3.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.models << " models");
        TrafficFixture f(c.level);
        eng::GameObject* o = f.world.create("Spawner");
        o->setActive(false);
        auto* s = o->addComponent<CarSpawner>();
        s->EnemmyCars = firstModels(f, c.models);
        s->spawnTruck = c.truck;
        s->fixedSpwanRate = c.fixed;
        s->spawnRateMin = 3;
        s->SpawnRateMax = 5;
        o->setActive(true);
        EXPECT_EQ(s->spawnRange, c.range);
        EXPECT_NEAR(s->spawnRateMin, c.min, 1e-4f);
        EXPECT_NEAR(s->SpawnRateMax, c.max, 1e-4f);
        // The rotation is a shuffle of the first models, with the truck (last entry) if asked.
        std::multiset<eng::GameObject*> want, got;
        const int plain = c.range - (c.truck ? 1 : 0);
        for (int i = 0; i < plain; ++i) want.insert(s->EnemmyCars[static_cast<size_t>(i)].get());
        if (c.truck) want.insert(s->EnemmyCars.back().get());
        for (auto& t : s->CarsToSpawn) got.insert(t.get());
        EXPECT_EQ(got, want);
    }
}

TEST(CarSpawner, ReleasesAtTheDelayItDrawsAndSlowCarsLeaveTheLongestGap) {
    TrafficFixture f(12);
    CarSpawner* s = f.spawnerOf(f.street());
    int slow = 0, fast = 0;
    for (int i = 0; i < 60; ++i) {
        s->StopSpawning();
        s->SpawnCar();
        const float speed = TrafficFixture::control(s->EnemyCar.get())->speed;
        ASSERT_GE(speed, 4.0f);
        ASSERT_LE(speed, 6.0f);
        if (speed < 5.0f) {
            // Twice the minimum is past the maximum, so the capped sum is always the maximum.
            EXPECT_FLOAT_EQ(s->SpawnRate, s->SpawnRateMax);
            ++slow;
        } else {
            EXPECT_GE(s->SpawnRate, 1.58f);
            EXPECT_LE(s->SpawnRate, 2.58f);
            ++fast;
        }
    }
    EXPECT_GT(slow, 5);
    EXPECT_GT(fast, 5);

    // The next release comes SpawnRate seconds after the last one, no sooner.
    s->StopSpawning();
    s->SpawnCar();
    const int before = s->currentSpawnNumber;
    const float wait = s->SpawnRate;
    f.seconds(wait - 0.1f);
    EXPECT_EQ(s->currentSpawnNumber, before);
    f.seconds(0.2f);
    EXPECT_EQ(s->currentSpawnNumber, before + 1);
}

TEST(CarSpawner, MakesOneCarPerModelThenCyclesThroughThePool) {
    TrafficFixture f(1);
    CarSpawner* s = f.spawnerOf(f.street());
    ASSERT_EQ(s->spawnRange, 9);
    std::vector<eng::GameObject*> released;
    for (int i = 0; i < 20; ++i) {
        s->StopSpawning();
        s->SpawnCar();
        released.push_back(s->EnemyCar.get());
        f.step();
    }
    EXPECT_EQ(s->CarsSpawned.size(), 9u);
    EXPECT_EQ(f.vehicles(), 9u);
    for (int i = 9; i < 20; ++i) EXPECT_EQ(released[i], released[i % 9]) << "release " << i;
    // Each car follows the one released before it.
    EXPECT_EQ(TrafficFixture::control(released[5])->PreviousCar.get(), released[4]);
}

TEST(CarSpawner, APooledCarGetsANewSpeedButCruisesAtItsFirstOne) {
    TrafficFixture f(1);
    CarSpawner* s = f.spawnerOf(f.street());
    s->StopSpawning();
    s->SpawnCar();
    eng::GameObject* first = s->EnemyCar.get();
    EnemyCarControl* c = TrafficFixture::control(first);
    f.step(2);
    const float cruise = c->FixedSpeed;
    // Go round the pool until the first car comes back.
    for (int i = 1; i <= s->spawnRange; ++i) {
        s->StopSpawning();
        s->SpawnCar();
        f.step();
    }
    ASSERT_EQ(s->EnemyCar.get(), first);
    // Its new draw set the next delay only; with no car close ahead it drives at its old speed.
    c->SetPreviousCar(nullptr);
    f.step(2);
    EXPECT_FLOAT_EQ(c->FixedSpeed, cruise);
    EXPECT_FLOAT_EQ(c->speed, cruise);
}

TEST(CarSpawner, ARouteMakesANewCarEveryTimeAndWrapsItsCounter) {
    TrafficFixture f(1);
    CarSpawner* s = f.spawnerOf(f.curvedStreet());
    ASSERT_TRUE(s->followPath);
    const int range = s->spawnRange;
    std::vector<int> picks;
    for (int i = 0; i < 2 * range + 2; ++i) {
        picks.push_back(s->currentSpawnNumber);
        s->StopSpawning();
        s->SpawnCar();
        EXPECT_TRUE(TrafficFixture::control(s->EnemyCar.get())->followPath);
    }
    EXPECT_EQ(s->CarsSpawned.size(), picks.size());
    // 0, 1, ..., range-1, then 1, ..., range-1, 1, ...: entry 0 only for the first car.
    EXPECT_EQ(picks[0], 0);
    EXPECT_EQ(picks[static_cast<size_t>(range)], 1);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 0), 1);
}

TEST(CarSpawner, ARoutesCarsComeFromThePoolMadeBeforePlayAndComeBackAsNewOnes) {
    TrafficFixture f(1);
    CarSpawner* s = f.spawnerOf(f.curvedStreet());
    // Within the level's first second every pool is full.
    f.seconds(1);
    const size_t made = f.vehicles();
    ASSERT_GT(made, static_cast<size_t>(s->spawnRange));
    EXPECT_EQ(f.activeVehicles(), 0u);
    // Releases for long enough that every model goes round the route several times.
    std::set<eng::GameObject*> seen;
    eng::GameObject* again = nullptr;
    for (int i = 0; i < 6 * s->spawnRange; ++i) {
        s->StopSpawning();
        s->SpawnCar();
        eng::GameObject* car = s->EnemyCar.get();
        if (!seen.insert(car).second && !again) again = car;
        if (again == car) {
            // Back at the start as a car that has not moved: on its route's first leg, at the
            // spawner, following it from the top.
            auto* follow = car->getComponent<EnemyCarFollowScript>();
            EXPECT_EQ(follow->currentNode, 0);
            EXPECT_EQ(follow->time, 0.0f);
            EXPECT_TRUE(follow->running);
            EXPECT_EQ(car->transform().position().xy(), s->transform().position().xy());
        }
        f.seconds(1.2f);
    }
    ASSERT_NE(again, nullptr) << "no car came back from the far end";
    EXPECT_EQ(f.vehicles(), made);  // nothing made, nothing destroyed
    // Every car came out of the pool, each listed once.
    std::set<eng::GameObject*> listed;
    for (const auto& c : s->CarsSpawned) listed.insert(c.get());
    EXPECT_EQ(listed.size(), s->CarsSpawned.size());
}

TEST(CarSpawner, NightLightsAreSetOnTheTemplatesAfterAFifthOfASecond) {
    TrafficFixture f(1);
    GameStateManager::Instance()->nightLight = true;
    f.street();
    eng::GameObject* light = f.cars[0]->findChild("CarLight");
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->activeSelf());
    f.step(5);
    EXPECT_FALSE(light->activeSelf());
    f.step(8);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(light->child(0)->getComponent<eng::SpriteRenderer>()->sortingOrder, 11);
    EXPECT_EQ(light->child(1)->getComponent<eng::SpriteRenderer>()->sortingOrder, 11);
}

TEST(CrossingControl, ReleasesOnlyWhileItsSegmentRunsAndClearsItsCarsForASecondChance) {
    TrafficFixture f(1);
    CrossingControl* c = f.street();
    CarSpawner* s = f.spawnerOf(c);
    c->StartSpawningCar();
    EXPECT_EQ(s->currentSpawnNumber, 1);
    f.seconds(8);
    const int released = s->currentSpawnNumber;
    EXPECT_GE(released, 4);  // a release every 1.6 to 2.6 s
    EXPECT_LE(released, 6);

    c->StopSpawningCar();
    eng::GameObject* last = s->EnemyCar.get();
    const float x = last->transform().position().x;
    f.seconds(6);
    EXPECT_EQ(s->currentSpawnNumber, released);
    // Cars already out drive on.
    EXPECT_GT(last->transform().position().x, x + 5);

    c->StartSpawningCar();
    f.step();
    c->destoryTheCrossingCar();
    f.step();
    EXPECT_EQ(f.vehicles(), 0u);
    EXPECT_EQ(s->CarsSpawned.size(), static_cast<size_t>(std::min(s->spawnRange, released + 1)));
    const int after = s->currentSpawnNumber;
    f.seconds(5);
    EXPECT_EQ(s->currentSpawnNumber, after);
    // Started again, the pool's destroyed cars are made anew.
    c->StartSpawningCar();
    EXPECT_NE(s->EnemyCar.get(), nullptr);
    EXPECT_EQ(f.activeVehicles(), 1u);
}

TEST(CrossingControl, StartedTwiceKeepsOneSchedule) {
    TrafficFixture f(1);
    CrossingControl* c = f.street(0, true, 2.0f, 2.0f);
    CarSpawner* s = f.spawnerOf(c);
    c->StartSpawningCar();
    c->StartSpawningCar();
    f.seconds(10.1f);
    EXPECT_EQ(s->currentSpawnNumber, 2 + 5);
}

TEST(CrossingControl, SignTurnsAndParametersReachEverySpawner) {
    TrafficFixture f(1);
    CrossingControl* c = f.street();
    eng::GameObject* sign = f.world.create("Sign", &c->gameObject());
    c->Sign = sign;
    c->setRotationAndPosition(-90);
    EXPECT_FLOAT_EQ(sign->transform().localRotation(), -90);
    EXPECT_FLOAT_EQ(c->gameObject().transform().localRotation(), 0);
    CarSpawner* s = f.spawnerOf(c);
    EXPECT_EQ(s->CC.get(), c);
    EXPECT_EQ(s->EnemyCarsContainer.get(), f.container);
    EXPECT_EQ(s->Car.get(), f.player);
}
