// A new player's first minute on the real game scene: a level left waiting under the home
// screen cannot be lost, the press that starts it only starts it, and the first guide stays up
// until the player holds the screen; the top bar's cash.
#include "tests/support/GameSceneFixture.h"

#include "engine/ui/Image.h"
#include "game/data/StoreKey.h"

namespace {

using FirstMinuteTest = GameSceneFixture;

TEST_F(FirstMinuteTest, ALevelLeftWaitingIsNeverWreckedAndItsCarStandsAtTheStartLine) {
    // Levels whose first crossing, light or train stands close to the start.
    for (int level : {1, 2, 6, 13, 21, 27, 46, 50}) {
        store = eng::Store::inMemory();
        store->setInt(StoreKey::CurrentLevel, level);
        load();
        seconds(25);
        EXPECT_FALSE(car().GameOver) << "level " << level;
        EXPECT_EQ(state(), IDLE) << "level " << level;
        EXPECT_TRUE(car().waitingAtStart) << "level " << level;
        EXPECT_EQ(car().menPicked, 0) << "level " << level;
        const eng::Vec3 at = car().transform().position();
        seconds(5);
        EXPECT_EQ(car().transform().position().xy(), at.xy()) << "level " << level;
        EXPECT_FALSE(car().GameOver) << "level " << level;
    }
}

TEST_F(FirstMinuteTest, AfterTheStartTheCarWaitsForTheFirstHold) {
    load();
    seconds(3);
    press();
    frame();
    EXPECT_EQ(state(), GAMEING);
    EXPECT_FALSE(car().TouchDetected);  // the start press only starts
    seconds(2);
    lift();
    seconds(8);
    EXPECT_FALSE(car().GameOver);
    EXPECT_EQ(car().m_speed, 0);
    press();
    seconds(1);
    EXPECT_TRUE(car().TouchDetected);
    EXPECT_GT(car().m_speed, 5);
}

TEST_F(FirstMinuteTest, GuideOneIsStillUpASecondAfterTheStartPressAndLeavesAtTheFirstHold) {
    load();
    press();
    frame();
    lift();
    eng::GameObject* guide = hud().GuidePanel->gameObject().findChild("guide1");
    seconds(1);
    ASSERT_TRUE(guide->activeInHierarchy());
    EXPECT_GT(guide->getComponent<eng::ui::Image>()->color.a, 0.5f);
    EXPECT_EQ(store->getInt(StoreKey::Guide1), 1);
    press();
    frame();
    EXPECT_EQ(store->getInt(StoreKey::Guide1), 2);
    seconds(0.5f);
    EXPECT_FALSE(guide->activeInHierarchy());
}

TEST_F(FirstMinuteTest, TheTopBarCashIsTheShortFormOfTheStoreRepairedWhenNegative) {
    store->setInt(StoreKey::VIP, 1);  // not a first start: the grant would set the cash
    store->setInt(StoreKey::Cash, 12345);
    load();
    frame();
    EXPECT_EQ(hud().CashAmountText->text, "12.3K");
    hud().updateCashAmount(100);  // a payment writes the label in full; the short form wins
    frame();
    EXPECT_EQ(hud().CashAmountText->text, "12.4K");
    store->setInt(StoreKey::Cash, -5);
    frame();
    EXPECT_EQ(hud().CashAmountText->text, "0");
    EXPECT_EQ(store->getInt(StoreKey::Cash), 0);
}

}  // namespace
