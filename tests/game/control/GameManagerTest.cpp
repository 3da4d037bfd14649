// The level controller on the real game scene: the level chosen from the list or the store, the
// first-start grant, the night row, the start of play, and the second chance.
#include "tests/support/GameSceneFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/car/Cam.h"
#include "game/data/StoreKey.h"
#include "game/traffic/StreetLight.h"

namespace {

using GameManagerTest = GameSceneFixture;

TEST_F(GameManagerTest, ALevelFromTheListIsBuiltAndStartsByItselfOneSecondLater) {
    // Set before load(), because the level is chosen while the scene starts up.
    store->setInt(StoreKey::SelectLevel, 7);
    load();
    EXPECT_EQ(store->getInt(StoreKey::CurrentLevel), 7);
    // Rows count from zero, so level 7 is row 6.
    EXPECT_EQ(gm().levelRowIndex(), 6);
    EXPECT_EQ(state(), IDLE);
    // The checks at 0.9 s and 1.1 s bracket the one-second delay. The selection stays stored until
    // play begins and is then reset to 0.
    seconds(0.9f);
    EXPECT_EQ(state(), IDLE);
    EXPECT_EQ(store->getInt(StoreKey::SelectLevel), 7);
    seconds(0.2f);
    EXPECT_EQ(state(), GAMEING);
    EXPECT_EQ(store->getInt(StoreKey::SelectLevel), 0);
}

TEST_F(GameManagerTest, AStoredLevelWaitsForThePlayersTap) {
    store->setInt(StoreKey::CurrentLevel, 3);
    load();
    EXPECT_EQ(store->getInt(StoreKey::CurrentLevel), 3);
    // Well past the one-second automatic start, so it is the press that starts play here.
    seconds(3);
    EXPECT_EQ(state(), IDLE);
    press();
    frame();
    EXPECT_EQ(state(), GAMEING);
    EXPECT_FALSE(car().TouchDetected);  // the start press only starts
    // The finger has to lift and press again before the car counts as held.
    lift();
    frame();
    press();
    frame();
    EXPECT_TRUE(car().TouchDetected);
}

TEST_F(GameManagerTest, ANeverPlayedGameStartsAtLevelOne) {
    load();
    EXPECT_EQ(store->getInt(StoreKey::CurrentLevel), 1);
    EXPECT_EQ(gm().levelRowIndex(), 0);
}

TEST_F(GameManagerTest, TheFirstStartGrantsCashAndTheVIPCarsOnce) {
    load();
    EXPECT_EQ(store->getInt(StoreKey::Cash), 300);
    EXPECT_EQ(store->getInt(StoreKey::VIP), 1);
    EXPECT_EQ(store->getInt(StoreKey::IndicatorForVIP), 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(store->getInt(StoreKey::VIPCar(k)), 1) << k;
    EXPECT_FALSE(store->getString(StoreKey::TodayLuckDraw).empty());
    EXPECT_FALSE(store->getString(StoreKey::sysString).empty());
    EXPECT_EQ(store->getInt(StoreKey::NormalCar(0)), 1);
    EXPECT_EQ(store->getString(StoreKey::CarType), "NormalCar");

    // A value the grant would not produce: granting again would leave 300 or 1534, so an unchanged
    // 1234 shows that the second load granted nothing.
    store->setInt(StoreKey::Cash, 1234);
    world.loadScene(scene::kGameScene);
    frame();
    EXPECT_EQ(store->getInt(StoreKey::Cash), 1234);
}

TEST_F(GameManagerTest, OnlyANightRowTurnsTheHeadlightsOn) {
    // Level 4's row is a night level; level 3's is not.
    for (int level : {4, 3}) {
        store->setInt(StoreKey::CurrentLevel, level);
        world.loadScene(scene::kGameScene);
        frame();
        const bool night = level == 4;
        EXPECT_EQ(GameStateManager::Instance()->nightLight, night) << level;
        ASSERT_TRUE(car().carLight) << level;
        EXPECT_EQ(car().carLight->activeSelf(), night) << level;
    }
}

TEST_F(GameManagerTest, StoredLevelsOutsideTheTableStillBuildALevel) {
    struct Case {
        std::string_view key;
        int value;
    };
    const Case cases[] = {{StoreKey::CurrentLevel, 500},
                          {StoreKey::CurrentLevel, -7},
                          {StoreKey::SelectLevel, 999},
                          {StoreKey::SelectLevel, -3},
                          {StoreKey::CurrentLevel, 61}};
    for (const Case& c : cases) {
        // Both keys are reset so that a level left by the previous case cannot influence this one.
        store->setInt(StoreKey::CurrentLevel, 0);
        store->setInt(StoreKey::SelectLevel, 0);
        store->setInt(c.key, c.value);
        world.loadScene(scene::kGameScene);
        frames(3);
        EXPECT_GT(car().RoadCount(), 0) << c.key << " " << c.value;
        // Whatever was stored, the level written back is at least 1, so -7 must not survive. The
        // upper end is not checked here.
        EXPECT_GE(store->getInt(StoreKey::CurrentLevel), 1) << c.key << " " << c.value;
    }
}

TEST_F(GameManagerTest, ASecondChanceWithoutACauseOnlyResumesPlay) {
    load();
    // The state is set by hand with no crossing or light recorded as the cause, so ContinueState
    // stays false, unlike in the red light test below.
    GameStateManager::Instance()->SetGameState(RESURGENCE);
    gm().GiveSecondChance();
    EXPECT_EQ(state(), GAMEING);
    EXPECT_FALSE(car().ContinueState);
}

TEST_F(GameManagerTest, ASecondChanceAfterARedLightSwitchesThatLightOff) {
    store->setInt(StoreKey::CurrentLevel, 2);
    load();
    // A light made for the test stands in for the one the car ran.
    eng::GameObject* light = world.create("Light");
    StreetLight* sl = light->addComponent<StreetLight>();
    eng::GameObject* wreck = world.create("Wrecked traffic car");
    // From here to the state change, the test sets by hand what running the light would leave
    // behind: the cause, the vehicle involved, a stopped car and the resurgence state.
    gm().StreetLightCrossing = sl;
    gm().HitByCarEnemy.push_back(wreck);
    car().GameOver = true;
    car().m_running = false;
    GameStateManager::Instance()->SetGameState(RESURGENCE);

    gm().GiveSecondChance();
    EXPECT_EQ(state(), GAMEING);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_TRUE(car().m_running);
    EXPECT_FALSE(car().GameOver);
    // The car is running again but at zero speed, so it does not lurch forward from where it was
    // wrecked.
    EXPECT_EQ(car().m_speed, 0);
    EXPECT_TRUE(car().ContinueState);
    // Touches and the car's collider stay off while the overlay fades, so the car cannot be driven
    // or hit in that time. ContinueState marks the same period.
    EXPECT_FALSE(hud().permitTouching);
    EXPECT_TRUE(gm().MC->followCamera);
    EXPECT_TRUE(gm().HitByCarEnemy.empty());
    auto* box = car().gameObject().getComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());

    // Long enough for the fade to end, which brings touches and the collider back together and
    // clears ContinueState.
    seconds(0.4f);  // the fade back from the overlay
    EXPECT_TRUE(hud().permitTouching);
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(car().ContinueState);
    EXPECT_FALSE(hud().OverlayImage->gameObject().activeSelf());
    EXPECT_EQ(gm().StreetLightCrossing.get(), sl);  // the cause is kept
}

}  // namespace
