// The HUD on the real game scene: the city panel's texts, touch permission, the guides, the
// pick-up panel, the cash counter and the app's pause.
#include "tests/support/GameSceneFixture.h"

#include "engine/core/World.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/ui/level/PausePanelControl.h"
#include "game/ui/level/ProgresBarControl.h"

namespace {

using HudTest = GameSceneFixture;

TEST(HudTexts, TheNextCityLine) {
    struct Case {
        int level, next;
    };
    // The pairs bracket the city borders: the last level of a city points to the level right after
    // it (12 gives 13), while the first level of a city already points past its own range (13
    // gives 21). Zero and negative levels give 11, not the 6 that level 1 gives.
    const Case cases[] = {{1, 6},   {5, 6},   {6, 13},  {12, 13}, {13, 21}, {20, 21},
                          {21, 31}, {30, 31}, {31, 41}, {60, 61}, {0, 11},  {-5, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(GameCanvasControl::NextCityLevel(c.level), c.next) << c.level;
}

TEST(HudTexts, RequestsOfNineteenCharactersOrMoreUseTheSmallerFont) {
    EXPECT_EQ(GameCanvasControl::PickUpFontSize("123456789012345678"), 70);
    EXPECT_EQ(GameCanvasControl::PickUpFontSize("1234567890123456789"), 60);
    // The limit counts characters, not bytes: these 18 characters take 54 bytes in UTF-8, so a
    // byte count would wrongly pick 60.
    EXPECT_EQ(GameCanvasControl::PickUpFontSize("带我去火车站带我去火车站带我去火车站"),
              70);  // 18 characters
}

TEST_F(HudTest, TheCityPanelShowsTheLevelAndItsCity) {
    store->setInt(StoreKey::CurrentLevel, 12);
    load();
    EXPECT_EQ(hud().CurrentLevelText->text, "LEVEL 12");
    EXPECT_EQ(hud().CompletionText->text, "NEXT CITY ON LEVEL 13");
    // This is not the label checked two lines up: the two names differ only in the case of the
    // first letter. One holds the whole phrase, the other the bare number.
    EXPECT_EQ(hud().currentLevelText->text, "12");
    EXPECT_EQ(hud().nexLevelText->text, "13");
    EXPECT_EQ(hud().City, GameCanvasControl::London);
    EXPECT_EQ(hud().CityNameText->text, "LONDON");
    EXPECT_EQ(hud().CityNameTextUI->text, "London");
    EXPECT_TRUE(hud().permitTouching);
}

TEST_F(HudTest, LongCityNamesTakeSmallerFonts) {
    load();
    const float ui = hud().CityNameTextUI->fontSize, panel = hud().CityNameText->fontSize;
    // Entry 0 is the name in use because the store names no level. The labels take a new name only
    // when ActivateGameCanvas runs again, and this case goes first, while both still have the
    // sizes read above.
    hud().cityName[0] = "Eight ch";  // exactly 8 keeps the content's sizes
    hud().ActivateGameCanvas();
    EXPECT_EQ(hud().CityNameTextUI->fontSize, ui);
    EXPECT_EQ(hud().CityNameText->fontSize, panel);
    hud().cityName[0] = "Nine char";
    hud().ActivateGameCanvas();
    EXPECT_EQ(hud().CityNameTextUI->fontSize, 50);
    EXPECT_EQ(hud().CityNameText->fontSize, 75);
}

TEST_F(HudTest, ATouchWhileTouchingIsNotPermittedChangesNothing) {
    load();
    press();
    frame();  // starts the level; guide 1 goes up
    lift();
    frame();
    // Set by hand as if guide 2 were up. An accepted touch turns it into 2, so the stored value
    // tells whether the touch got through.
    store->setInt(StoreKey::Guide2, 1);
    hud().permitTouching = false;
    hud().TouchDetected();
    EXPECT_FALSE(car().TouchDetected);
    EXPECT_EQ(store->getInt(StoreKey::Guide2), 1);
    // The same call is repeated with only the flag changed, which proves that the flag alone held
    // back the first one.
    hud().permitTouching = true;
    hud().TouchDetected();
    EXPECT_TRUE(car().TouchDetected);
    EXPECT_EQ(store->getInt(StoreKey::Guide2), 2);
}

TEST_F(HudTest, TheFirstPlayShowsGuideOneUntilTheFirstTouch) {
    load();
    hud().HideCityPanel();
    EXPECT_EQ(store->getInt(StoreKey::Guide1), 1);
    eng::GameObject* guide = hud().GuidePanel->gameObject().findChild("guide1");
    EXPECT_TRUE(guide->activeSelf());
    seconds(2);
    EXPECT_TRUE(guide->activeSelf());
    hud().TouchDetected();
    EXPECT_EQ(store->getInt(StoreKey::Guide1), 2);
    // The store changes at the touch itself, but the guide object is given time to leave before it
    // is checked.
    seconds(0.5f);
    EXPECT_FALSE(guide->activeSelf());
    // The next level has no guide.
    world.loadScene(scene::kGameScene);
    frame();
    hud().HideCityPanel();
    // The guide is looked up again because the old pointer belongs to the scene before the reload.
    // The store outlives the reload, and its 2 keeps the guide down.
    EXPECT_FALSE(hud().GuidePanel->gameObject().findChild("guide1")->activeSelf());
}

TEST_F(HudTest, ATouchDuringTheWaitForGuideTwoMarksItDone) {
    load();
    hud().HideCityPanel();
    // This touch uses up guide 1, so the later one can only concern guide 2.
    hud().TouchDetected();
    store->setInt(StoreKey::Guide2, 1);  // as the car does at the first pick-up line
    hud().ShowGuide(2);
    seconds(0.5f);
    hud().TouchDetected();
    EXPECT_EQ(store->getInt(StoreKey::Guide2), 2);
    // Long enough for the guide to have come up if the touch had not cancelled it.
    seconds(1);
    EXPECT_FALSE(hud().GuidePanel->gameObject().findChild("guide2")->activeSelf());
}

TEST_F(HudTest, APaymentCountsTwiceForTheRunAndOnceForTheStore) {
    load();
    const int before = store->getInt(StoreKey::Cash);
    hud().updateCashAmount(10);
    EXPECT_EQ(store->getInt(StoreKey::Cash), before + 10);
    EXPECT_EQ(hud().CashCollectedInThisRun, 20);
    // Read before a frame runs, since the next frame replaces the full number with the short form.
    EXPECT_EQ(hud().CashAmountText->text, std::to_string(before + 10));
}

TEST_F(HudTest, ThePickUpPanelWaitsForAPassengerStillToCome) {
    store->setInt(StoreKey::CurrentLevel, 5);
    load();
    eng::GameObject* panel = hud().PickUpPanel.get();
    const int count = static_cast<int>(car().MenToPickUpList.size());
    // With two or more passengers, 1 lies strictly between 0 and the count, the range in which the
    // panel may show.
    ASSERT_GE(count, 2);
    for (int m : {0, count, count + 1}) {
        car().menPicked = m;
        hud().showPickUpPanel(0);
        EXPECT_FALSE(panel->activeSelf()) << m;
    }
    car().menPicked = 1;
    hud().showPickUpPanel(0);
    EXPECT_TRUE(panel->activeSelf());
    // The number already picked up is the zero-based index of the next passenger, so 1 selects the
    // second request and picture.
    EXPECT_EQ(hud().PickUpText->text, Strings::get(hud().pickUpStrings[1]));
    EXPECT_EQ(hud().PikUpManImage->sprite, hud().PickUpManSprite[1]);
    seconds(0.6f);
    EXPECT_NEAR(panel->transform().localScale().x, 0.9f, 0.01f);
    seconds(2);  // shown, then hidden again after a second
    EXPECT_NEAR(panel->transform().localScale().x, 0, 0.01f);
}

TEST_F(HudTest, PausingWithTheFingerDownLeavesTheCarBrakingAfterTheResume) {
    load();
    hud().HideCityPanel();
    press();
    frame();
    ASSERT_TRUE(car().TouchDetected);
    world.setApplicationPaused(true);
    EXPECT_FALSE(car().TouchDetected);
    EXPECT_FALSE(hud().permitTouching);
    world.setApplicationPaused(false);
    EXPECT_TRUE(hud().permitTouching);
    // The finger is still down here, and a hold that began before the pause must not count as a
    // new touch.
    frames(5);
    EXPECT_FALSE(car().TouchDetected);
    lift();
    frame();
    // Back in the game, the pause screen waits for Resume.
    ASSERT_TRUE(PausePanelControl::Instance->Paused());
    PausePanelControl::Instance->OnResumePressed();
    frame();
    EXPECT_FALSE(car().TouchDetected);
    press();
    frame();
    EXPECT_TRUE(car().TouchDetected);
}

TEST_F(HudTest, TheBarPlacesItsNumberPanelsByThePassengerCount) {
    load();
    ProgresBarControl& bar = *hud().PBC;
    // The list is forced to three entries, so the expected positions and slots don't depend on the
    // level's own passengers.
    auto men = car().MenToPickUpList;
    men.resize(3);
    car().MenToPickUpList = men;
    bar.StartProgressBarActivity();
    EXPECT_FLOAT_EQ(bar.NumberPanel1->rectTransform()->anchoredPosition.x, -140);
    EXPECT_FLOAT_EQ(bar.NumberPanel2->rectTransform()->anchoredPosition.x, 140);
    eng::GameObject& slots = bar.gameObject();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(slots.child(i)->activeSelf(), i < 3) << i;

    // A drop-off marks the slot of the passenger picked up most recently.
    car().menPicked = 2;
    // With two picked up the slot is 2 - 1 = 1. False lights its first child and true its second,
    // and slot 0 stays unmarked.
    bar.ProgressBarActivity(false);
    EXPECT_TRUE(slots.child(1)->child(0)->activeSelf());
    bar.ProgressBarActivity(true);
    EXPECT_TRUE(slots.child(1)->child(1)->activeSelf());
    EXPECT_FALSE(slots.child(0)->child(1)->activeSelf());
}

}  // namespace
