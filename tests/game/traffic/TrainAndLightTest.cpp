// Trains (a pool of two, placed by the side they enter from, solid only between the crossing's
// zones, barriers down while one is due or on the road) and traffic lights (red 2 s, green 6 s,
// one shared state).
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/traffic/LevelCrossingBarrier.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/control/GameStateManager.h"
#include "game/data/StoreKey.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/StreetLight.h"
#include "game/traffic/TrainSpwaner.h"
#include "tests/game/traffic/TrafficFixture.h"

using traffictest::TrafficFixture;

namespace {

struct TrainFixture : TrafficFixture {
    eng::GameObject* train = trafficcontent::makeTrainTemplate(world);
    CrossingControl* crossing = levelCrossing(train);
    TrainSpwaner* ts = crossing->TS.get();

    eng::BoxCollider2D* box(eng::GameObject* t) const {
        return t->getComponent<eng::BoxCollider2D>();
    }
    float noseX(eng::GameObject* t) const { return t->transform().position().x; }
};

}  // namespace

TEST(TrainSpwaner, EntersSixUnitsOutOnTheSideItsRotationNames) {
    struct Case {
        int rotation;
        eng::Vec2 offset;
    } cases[] = {{-90, {-6, 0}}, {0, {0, -6}}, {90, {6, 0}}, {180, {0, 6}}, {45, {6, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
        TrainFixture f;
        f.ts->rotation = c.rotation;
        f.ts->transform().setPosition(eng::Vec2{1, 2});
        f.ts->SpawnTrain();
        const eng::Vec2 p = f.ts->newtrain->transform().position().xy();
        EXPECT_NEAR(p.x, 1 + c.offset.x, 1e-4f);
        EXPECT_NEAR(p.y, 2 + c.offset.y, 1e-4f);
        EXPECT_FLOAT_EQ(f.ts->newtrain->transform().rotation(), f.ts->transform().rotation());
    }
}

TEST(TrainSpwaner, SendsTrainsFromAPoolOfTwo) {
    TrainFixture f;
    f.crossing->StartSpawningCar();
    eng::GameObject* first = f.ts->newtrain.get();
    EXPECT_EQ(f.ts->spawnRange, 2);
    EXPECT_GE(f.ts->SpawnRate, 7.0f);
    EXPECT_LE(f.ts->SpawnRate, 11.0f);
    f.stepUntil([&] { return f.ts->spawnCounter == 2; });
    eng::GameObject* second = f.ts->newtrain.get();
    EXPECT_NE(second, first);
    f.stepUntil([&] { return f.ts->spawnCounter == 4; });
    EXPECT_EQ(f.ts->Trains.size(), 2u);
    EXPECT_EQ(f.ts->Trains[0].get(), first);
    EXPECT_EQ(f.ts->newtrain.get(), second);
    // The first train went out of view and was put back in the pool before it came round again.
    EXPECT_EQ(f.vehicles(), 2u);
    f.crossing->StopSpawningCar();
    const int sent = f.ts->spawnCounter;
    f.seconds(25);
    EXPECT_EQ(f.ts->spawnCounter, sent);
}

TEST(TrainSpwaner, TrainsAreSolidOnlyInsideTheCrossing) {
    TrainFixture f;
    f.ts->SpawnTrain();
    f.ts->StopSpawnTrain();
    eng::GameObject* t = f.ts->newtrain.get();
    EnemyCarControl* c = TrafficFixture::control(t);
    EXPECT_TRUE(c->isTrain);
    f.step();
    EXPECT_TRUE(f.box(t)->isTrigger);  // coming in
    f.stepUntil([&] { return !f.box(t)->isTrigger; });
    // It turned solid just before the road (which runs up x = 0, 1.64 each side).
    EXPECT_GT(f.noseX(t), 1.64f);
    EXPECT_LT(f.noseX(t), 3.2f);
    f.stepUntil([&] { return f.box(t)->isTrigger; });
    // And back to passing through once its tail has cleared the road.
    EXPECT_LT(f.noseX(t) + 12.4f, -1.64f);
    f.stepUntil([&] { return !t->activeSelf(); });
    EXPECT_FALSE(t->activeSelf());
    EXPECT_LT(f.noseX(t) + 12.4f, -4.5f);  // out of view before it goes
}

TEST(TrainSpwaner, ACarOnTheTrackIsHitOnlyOnTheRoad) {
    // Standing on the track well away from the road, the train passes through the car.
    {
        TrainFixture f;
        f.placePlayer({5.0f, 0});
        f.ts->SpawnTrain();
        f.ts->StopSpawnTrain();
        f.seconds(2);
        EXPECT_FALSE(f.player->GameOver);
        EXPECT_TRUE(f.gm->HitByCarEnemy.empty());
    }
    // On the road it is wrecked, the crossing recorded and the trains stopped.
    {
        TrainFixture f;
        f.placePlayer({0, 0});
        f.crossing->StartSpawningCar();
        f.stepUntil([&] { return f.player->GameOver; }, 300);
        EXPECT_TRUE(f.player->GameOver);
        EXPECT_EQ(f.gm->DeadCrossing.get(), f.crossing);
        ASSERT_EQ(f.gm->HitByCarEnemy.size(), 1u);
        EXPECT_EQ(f.gm->HitByCarEnemy[0].get(), f.ts->newtrain.get());
        const int sent = f.ts->spawnCounter;
        f.seconds(15);
        EXPECT_EQ(f.ts->spawnCounter, sent);
        // The second chance takes the crossing's trains away.
        f.crossing->destoryTheCrossingCar();
        f.step();
        EXPECT_EQ(f.vehicles(), 0u);
    }
}

TEST(TrainSpwaner, TheTrainLooksAreEvenOdds) {
    TrainFixture f;
    int first = 0;
    const eng::Sprite look0 = TrafficFixture::control(f.train)->TrainSprite[0];
    for (int i = 0; i < 200; ++i) {
        f.ts->SpawnTrain();
        f.ts->StopSpawnTrain();
        eng::GameObject* t = f.ts->newtrain.get();
        if (t->getComponent<eng::SpriteRenderer>()->sprite == look0) ++first;
        t->setActive(false);
    }
    EXPECT_GT(first, 70);
    EXPECT_LT(first, 130);
}

TEST(LevelCrossingBarrier, IsDownBeforeATrainIsDueAndUntilItHasPassed) {
    TrainFixture f;
    auto* gate = f.crossing->gameObject().getComponentInChildren<LevelCrossingBarrier>();
    ASSERT_NE(gate, nullptr);
    f.step();
    EXPECT_FALSE(gate->down());
    f.crossing->StartSpawningCar();
    f.step();
    EXPECT_TRUE(gate->down());  // a train on its way in
    f.stepUntil([&] { return !gate->down(); });
    eng::GameObject* t = f.ts->newtrain.get();
    EXPECT_LT(f.noseX(t) + 12.4f, -1.64f);  // up only once the tail has cleared the road
    // Down again a warning ahead of the next train.
    const float due = f.ts->SpawnRate;
    float waited = 0;
    while (!gate->down() && waited < 20) {
        f.step();
        waited += traffictest::kDt;
    }
    EXPECT_TRUE(gate->down());
    EXPECT_GE(f.ts->spawnCounter, 1);
    (void)due;
}

TEST(StreetLight, RedForTwoSecondsGreenForSixAndEveryLightShowsTheSharedPhase) {
    TrafficFixture f;
    StreetLight* lights[2];
    eng::GameObject* greens[2];
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* o = f.world.create("streetlight");
        o->setActive(false);
        greens[i] = f.world.create("GreenLight", o);
        lights[i] = o->addComponent<StreetLight>();
        lights[i]->greenLightOn = greens[i];
    }
    GameStateManager* state = GameStateManager::Instance();
    state->streetLightState = StreetLightState::Green;
    for (StreetLight* l : lights) l->gameObject().setActive(true);
    f.step();
    struct Sample {
        float at;
        StreetLightState phase;
    } samples[] = {{0.1f, StreetLightState::Red},   {1.9f, StreetLightState::Red},
                   {2.1f, StreetLightState::Green}, {7.9f, StreetLightState::Green},
                   {8.1f, StreetLightState::Red},   {10.1f, StreetLightState::Green},
                   {16.1f, StreetLightState::Red}};
    float now = 0;
    for (const Sample& s : samples) {
        f.seconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
        EXPECT_EQ(state->streetLightState, s.phase);
        for (eng::GameObject* g : greens)
            EXPECT_EQ(g->activeSelf(), s.phase == StreetLightState::Green);
    }
}

TEST(TrainSpwaner, TheRumbleIsFullNearTheCarFadesAwayFromItAndIsSilentWithSoundOff) {
    TrainFixture f;
    f.gm->Car = f.player;
    f.placePlayer({0, -5});
    f.ts->SpawnTrain();
    f.ts->StopSpawnTrain();
    eng::GameObject* t = f.ts->newtrain.get();
    auto* rumble = t->getComponent<eng::AudioSource>();
    ASSERT_NE(rumble, nullptr);
    f.step(2);
    EXPECT_FLOAT_EQ(rumble->volume, 0.75f);  // 6 units along, 5 aside: within 13
    // Far from the car it fades by half its volume a second, to nothing.
    f.placePlayer({0, -40});
    f.seconds(0.5f);
    EXPECT_NEAR(rumble->volume, 0.5f, 0.03f);
    f.seconds(1.5f);
    EXPECT_FLOAT_EQ(rumble->volume, 0);
    f.placePlayer({0, -5});
    f.store->setInt(StoreKey::Audio, 1);  // sound switched off
    f.step(2);
    EXPECT_FLOAT_EQ(rumble->volume, 0);
}
