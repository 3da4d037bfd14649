// The result panel against the real HUD: stars, the record of a pass, the second-chance offer and
// its countdown, no-thanks, the triple cash and the hand-over to the next attempt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "game/content/scene/GameManager.h"
#include "game/control/EventCenter.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/data/AttemptReport.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/services/DesktopHost.h"
#include "game/services/MobileUtil.h"
#include "game/ui/level/CashAnimation.h"
#include "game/ui/level/CashDisplay.h"
#include "game/ui/level/TimeResurgence.h"
#include "tests/game/result/PanelFixture.h"

using resulttest::PanelFixture;

// Both borders are inclusive: up to 70 percent of the level time gives three stars, up to 80
// percent two, and anything slower still one. A level time of zero or a play time that is not a
// number also gives one star, while 7 of 10 tries the 70 percent border again with other floats.
TEST(ResultRules, StarsFollowThePlayTimeAgainstTheLevelTime) {
    struct Case {
        float play, level;
        int stars;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {70, 100, 3}, {70.01f, 100, 2}, {80, 100, 2}, {80.01f, 100, 1}, {300, 100, 1},
        {0, 100, 3},  {10, 0, 1},       {0, 0, 1},    {nan, 100, 1},    {7, 10, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameOverPanelControl::StarsFor(c.play, c.level), c.stars)
            << c.play << " of " << c.level;
}

// All four conditions must hold together: not complete, not taken before, progress strictly above
// 0.4, and videos available. Every refused row but the one with no progress has a neighbour in
// mind: 0.4 exactly is refused where 0.41 is accepted.
TEST(ResultRules, TheSecondChanceNeedsAFailurePastFortyPercentOnceWithVideos) {
    struct Case {
        bool complete, taken;
        float progress;
        bool videos, offered;
    };
    const Case cases[] = {
        {false, false, 0.41f, true, true},  {false, false, 0.4f, true, false},
        {false, false, 0.9f, false, false}, {false, true, 0.9f, true, false},
        {true, false, 1.0f, true, false},   {false, false, 0.0f, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            GameOverPanelControl::OffersSecondChance(c.complete, c.taken, c.progress, c.videos),
            c.offered)
            << c.complete << c.taken << c.progress << c.videos;
}

// Amounts up to 10000 are written in full. Above that they are divided by 1000 and rounded to one
// decimal, so 99999 becomes 100.0K, and there is no larger unit than K.
TEST(ResultRules, CashShortForm) {
    struct Case {
        int32_t cash;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},         {300, "300"},      {10000, "10000"}, {10001, "10.0K"},
        {12345, "12.3K"}, {99999, "100.0K"}, {-5, "-5"},       {2000000000, "2000000.0K"}};
    for (const Case& c : cases) EXPECT_EQ(CashDisplay::ShortForm(c.cash), c.text) << c.cash;
}

// A step covers 7.5 times the remaining gap per second, so it shrinks as the figure nears its
// target. From 95 to 100 that is 5 * 7.5 / 60 = 0.625, which is raised to 1; without that minimum
// the count could stall just short.
TEST(ResultRules, CashCountsUpFastThenByOnesAndStopsOnTarget) {
    const float dt = 1.0f / 60.0f;
    EXPECT_EQ(CashAnimation::Step(95, 100, dt), 96);   // 5 short: the step never drops below 1
    EXPECT_EQ(CashAnimation::Step(0, 6000, dt), 750);  // 6000 * 7.5 / 60
    EXPECT_EQ(CashAnimation::Step(99, 100, dt), 100);
    EXPECT_EQ(CashAnimation::Step(100, 100, dt), 100);
    EXPECT_EQ(CashAnimation::Step(150, 100, dt), 100);  // above the target: set to it
    // From 0 to 120 at 60 frames a second it arrives in well under three seconds.
    int32_t v = 0;
    int frames = 0;
    // The frame limit ends the loop even if Step stops advancing; the test then fails instead of
    // hanging.
    while (v < 120 && frames < 1000) {
        v = CashAnimation::Step(v, 120, dt);
        ++frames;
    }
    EXPECT_EQ(v, 120);
    EXPECT_LT(frames, 180);
}

namespace {
// The listener is a plain function pointer and cannot capture anything, so its count lives here
// and the test sets it to zero before use.
int offersClosed = 0;
void onResurgenceShow(bool show) {
    if (!show) ++offersClosed;
}
}  // namespace

// The label must read 4 as soon as the object is active, before a single tick. Six seconds of
// frames then outlast the count, so a second closing event after the zero would be noticed.
TEST(ResultRules, TimeResurgenceCountsFourToZeroThenClosesTheOffer) {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    offersClosed = 0;
    void (*onShow)(bool) = onResurgenceShow;
    EventCenter::AddListener(EGameEvent::eGameEvent_UIResurgenceShow, onShow);
    eng::GameObject* o = world.create("Count");
    // Built while inactive, so that the label is in place before the countdown wakes.
    o->setActive(false);
    auto* label = o->addComponent<eng::ui::Label>();
    o->addComponent<TimeResurgence>();
    o->setActive(true);
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < 6 * 60; ++i) {
        world.tick(1.0f / 60.0f);
        // Only changes are recorded, which reduces 360 frames to the distinct texts in their
        // order.
        if (label->text != seen.back()) seen.push_back(label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(offersClosed, 1);
    // The event centre is shared by the whole process; a listener left in it would still be called
    // in later tests.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_UIResurgenceShow, onShow);
    // Minutes appear only from 60 seconds on: 75 is one minute and 15 seconds, 59 stays a bare
    // number.
    EXPECT_EQ(TimeResurgence::Format(75), "1:15");
    EXPECT_EQ(TimeResurgence::Format(59), "59");
}

// The repair happens on a tick, not on activation, and reaches the store as well as the label. The
// later change to 12345 is made directly in the store, so the display has to pick it up by itself
// on the next tick.
TEST(ResultRules, TheCashDisplayRepairsANegativeAmount) {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    store->setInt(StoreKey::Cash, -40);
    eng::GameObject* o = world.create("Cash");
    auto* label = o->addComponent<eng::ui::Label>();
    // Inactive until cashText is set, since the first text is written on activation.
    o->setActive(false);
    o->addComponent<CashDisplay>()->cashText = label;
    o->setActive(true);
    EXPECT_EQ(label->text, "-40");  // as found at creation
    world.tick(1.0f / 60.0f);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(store->getInt(StoreKey::Cash), 0);
    store->setInt(StoreKey::Cash, 12345);
    world.tick(1.0f / 60.0f);
    EXPECT_EQ(label->text, "12.3K");
}

namespace {

// Read from the level table, so the tests can give play times as fractions and hold whatever the
// table says.
float levelOneTime() {
    return GameData().LevelRow(1).time;
}

}  // namespace

// A play time of 0.7 T sits on the three-star border. The checks at 1.5 s and 1.7 s enclose the
// wait before the result of a pass, and the stored values are read right after it, before the
// stars and buttons have had their time to appear.
TEST_F(PanelFixture, APassIsRatedRecordedAndLeadsToTheNextLevel) {
    const float T = levelOneTime();
    ASSERT_GT(T, 0);
    TimerManager::Get().gameTime = 0.7f * T;
    gcc->CashCollectedInThisRun = 60;
    finish(true);
    open();
    run(1.5f);
    EXPECT_FALSE(panel().ResultShown());  // a pass waits 1.6 s
    run(0.2f);
    ASSERT_TRUE(panel().ResultShown());
    EXPECT_EQ(GameStateManager::Instance()->eGameSate, IDLE);
    EXPECT_EQ(panel().iStar, 3);
    EXPECT_EQ(stored("LevelStar1"), 3);
    EXPECT_EQ(stored(StoreKey::PassLevel), 1);
    EXPECT_EQ(stored(StoreKey::AllStar), 3);
    EXPECT_EQ(stored(StoreKey::TodayPassLevel), 1);
    EXPECT_EQ(stored(StoreKey::ContinuousPassCount), 1);
    EXPECT_EQ(stored(StoreKey::CurrentLevel), 2);
    EXPECT_EQ(stored(StoreKey::GamesPlayed), 1);
    // The stars still missing for level 11: its requirement less the three just earned, the only
    // ones in this fresh store.
    EXPECT_EQ(stored(StoreKey::NextLevelStar), GameData().LevelRow(11).lockStar - 3);
    run(1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown("Star" + std::to_string(i))) << i;
    EXPECT_TRUE(shown("CollectedCashButton"));
    EXPECT_TRUE(shown("DoubleEarningButton"));
    EXPECT_FALSE(shown("LevelCompleteButton"));
    EXPECT_FALSE(shown("LoseTitle"));
    EXPECT_EQ(panel().CashEarnedText->text, "60");
    EXPECT_EQ(panel().CompleteLevelText->text, "LEVEL 1");
    // The title follows the language at once.
    Strings::setLanguage(Language::Chinese);
    EXPECT_EQ(panel().CompleteLevelText->text, "第 1 关");
    // The language outlives this test's world, so it is put back for the tests that follow.
    Strings::setLanguage(Language::English);

    EXPECT_EQ(AttemptReport::finishedAttempts, 1);
    EXPECT_EQ(AttemptReport::last.outcome, "passed");
    EXPECT_EQ(AttemptReport::last.stars, 3);
    EXPECT_EQ(AttemptReport::last.cash, 60);
    EXPECT_EQ(AttemptReport::last.of, 0);
}

// At 0.95 T the replay earns one star. The level's best stays 3, while AllStar, absent from this
// store until now, rises by the one star of this attempt. PassLevel does not move because level 1
// was already passed.
TEST_F(PanelFixture, AReplayWithFewerStarsKeepsTheBestButCountsItsStars) {
    const float T = levelOneTime();
    store->setInt("LevelStar1", 3);
    store->setInt(StoreKey::PassLevel, 1);
    TimerManager::Get().gameTime = 0.95f * T;
    finish(true);
    open();
    run(2);
    ASSERT_TRUE(panel().ResultShown());
    EXPECT_EQ(panel().iStar, 1);
    EXPECT_EQ(stored("LevelStar1"), 3);
    EXPECT_EQ(stored(StoreKey::PassLevel), 1);
    EXPECT_EQ(stored(StoreKey::AllStar), 1);
    run(1);
    EXPECT_TRUE(shown("Star0"));
    EXPECT_FALSE(shown("Star1"));
    EXPECT_FALSE(shown("Star2"));
}

// The search reaches one level past the lock. With 11 levels starred and the lock at 11 it finds
// 12; with 12 starred too nothing is left in reach, and the lock level 11 is taken.
TEST_F(PanelFixture, TheNextLevelIsTheFirstWithoutStarsUpToPastTheLock) {
    struct Case {
        int starredUpTo;
        int lock;
        int next;
    };
    // Level 1 is the one passed; the others are set beforehand.
    const Case cases[] = {{12, 11, 11}, {10, 11, 11}, {11, 11, 12}, {1, 11, 2}, {30, 31, 31}};
    for (const Case& c : cases) {
        // The first row uses the world SetUp made. Later rows need a fresh store, or stars from
        // the row before would still count.
        if (&c != cases) restart();
        for (int n = 2; n <= c.starredUpTo; ++n) store->setInt("LevelStar" + std::to_string(n), 2);
        store->setInt(StoreKey::LockLevel, c.lock);
        finish(true);
        open();
        run(2);
        EXPECT_EQ(stored(StoreKey::CurrentLevel), c.next) << c.starredUpTo << " starred";
    }
}

// A wreck at 5 of 10 pieces is past the limit, so the panel goes to the offer first and records
// the attempt only when the countdown has run out.
TEST_F(PanelFixture, AWreckPastFortyPercentIsOfferedTheSecondChanceUntilTheCountdownEnds) {
    gcc->CashCollectedInThisRun = 30;
    finish(false, 5);
    open();
    run(1.3f);
    EXPECT_EQ(GameStateManager::Instance()->eGameSate, RESURGENCE);
    EXPECT_TRUE(panel().secondChanceTaken);
    EXPECT_FALSE(panel().ResultShown());
    EXPECT_EQ(panel().RestartCollectedText->text, "30");
    run(0.5f);
    EXPECT_TRUE(panel().activateTimer);
    EXPECT_TRUE(shown("SecondChancePanel"));
    // This brings the time since opening to 3.3 s, 1.8 s into a countdown of 3 s, so 1 - 1.8 / 3 =
    // 0.4 of the circle is left.
    run(1.5f);
    // The countdown began when the offer had grown in, 1.5 s after the panel opened.
    EXPECT_NEAR(panel().FillCircle->fillAmount(), 0.4f, 0.03f);
    // Now 5.3 s after opening, past the countdown's end at 4.5 s.
    run(2.0f);
    ASSERT_TRUE(panel().ResultShown());
    EXPECT_FALSE(panel().activateTimer);
    EXPECT_EQ(GameStateManager::Instance()->eGameSate, IDLE);
    run(1);
    EXPECT_FALSE(shown("SecondChancePanel"));
    EXPECT_FALSE(shown("NoThanksButton"));
    // The offer's figure gives way to the card's cash box: the run's cash is shown once.
    EXPECT_LT(panel().RestartCollectedText->alpha(), 0.05f);
    EXPECT_TRUE(shown("LevelCompleteButton"));
    EXPECT_FALSE(shown("CollectedCashButton"));
    EXPECT_TRUE(shown("LoseTitle"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown("Star" + std::to_string(i)));
    EXPECT_EQ(stored("LevelStar1"), 0);
    EXPECT_EQ(stored(StoreKey::CurrentLevel), 1);
    EXPECT_EQ(stored(StoreKey::GamesPlayed), 1);
    EXPECT_EQ(AttemptReport::last.outcome, "wrecked");
}

// The first row fails on progress alone, exactly 0.4 with videos available. The other two are far
// enough along at 0.9 and fail on the package type alone. In each the result comes straight away,
// within 1.3 s.
TEST_F(PanelFixture, NoOfferAtFortyPercentOrWithoutVideos) {
    struct Case {
        int roadDone;
        PackageType package;
    };
    const Case cases[] = {{4, PackageType::AD}, {9, PackageType::WHITE}, {9, PackageType::UNION}};
    for (const Case& c : cases) {
        if (&c != cases) restart();
        MobileUtil::Instance()->packageType = c.package;
        finish(false, c.roadDone);
        open();
        run(1.3f);
        EXPECT_TRUE(panel().ResultShown()) << c.roadDone;
        EXPECT_FALSE(panel().secondChanceTaken) << c.roadDone;
        EXPECT_EQ(GameStateManager::Instance()->eGameSate, IDLE);
    }
}

// The first press comes about 0.6 s into the countdown, which is why the counter must still be
// below 1 afterwards.
TEST_F(PanelFixture, NoThanksClosesTheOfferAtOnce) {
    finish(false, 8);
    open();
    run(2.1f);  // the button grows in half a second after the countdown starts
    press("NoThanksButton");
    press("NoThanksButton");  // a second press changes nothing
    run(0.3f);
    EXPECT_TRUE(panel().ResultShown());
    EXPECT_EQ(stored(StoreKey::GamesPlayed), 1);
    EXPECT_LT(panel().SeceondChanceCounter, 1.0f);  // well before the countdown would end
    // Runs past the moment the countdown would have ended by itself, to show that the attempt is
    // not recorded a second time.
    run(4);
    EXPECT_EQ(AttemptReport::finishedAttempts, 1);
}

// The flag secondChanceTaken has to survive the panel being switched off and on. The car is still
// at 80 percent on the second opening, so the flag is all that stands between it and another
// offer.
TEST_F(PanelFixture, TheOfferComesOncePerAttempt) {
    finish(false, 8);
    open();
    run(1.3f);
    ASSERT_TRUE(panel().secondChanceTaken);
    // A revival deactivates the panel; the car is wrecked again later.
    panel().gameObject().setActive(false);
    EXPECT_FALSE(panel().activateTimer);
    GameStateManager::Instance()->SetGameState(GAMEING);
    run(2);
    open();
    run(1.3f);
    EXPECT_TRUE(panel().ResultShown());
    EXPECT_EQ(GameStateManager::Instance()->eGameSate, IDLE);
}

// With neither LevelComplete nor GameOver set the attempt counts as a timeout. Watching the video
// then sets the state back to GAMEING but leaves the panel open, and the result still follows when
// the countdown ends.
TEST_F(PanelFixture, AVideoDuringATimeoutOfferOnlyResumesPlayAndTheCountdownRunsOn) {
    world->create("Level")->addComponent<GameManager>();
    finish(false, 6);
    car->GameOver = false;  // the clock ran out
    open();
    run(1.6f);
    ASSERT_TRUE(panel().activateTimer);
    press("SecondChanceButton");
    EXPECT_TRUE(host->VideoPlaying());
    // The counter stands still while the video plays, so it must be exactly equal a second later,
    // not merely close.
    const float counted = panel().SeceondChanceCounter;
    run(1);
    EXPECT_FLOAT_EQ(panel().SeceondChanceCounter, counted);  // the game waits behind the video
    // Together with the second before, this passes the two seconds the fixture gives a video.
    run(1.2f);
    EXPECT_FALSE(host->VideoPlaying());
    run(0.1f);
    EXPECT_EQ(GameStateManager::Instance()->eGameSate, GAMEING);
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_EQ(stored(StoreKey::TodayAdVedio), 1);
    // Only about 0.1 s was counted before the video, so nearly the full 3 s are still to run.
    run(3.5f);
    EXPECT_TRUE(panel().ResultShown());
    EXPECT_EQ(AttemptReport::last.outcome, "timeout");
}

// The stored cash grows by the run's 40 once, from 300 to 340, while the run's own figure is
// tripled to 120. Neither opening the panel nor showing the result adds to the stored cash here.
TEST_F(PanelFixture, TripleCashPaysTheRunOnceMore) {
    store->setInt(StoreKey::Cash, 300);
    gcc->CashCollectedInThisRun = 40;  // a fare of 20, shown twice
    finish(true);
    open();
    run(2);
    press("DoubleEarningButton");
    ASSERT_TRUE(host->VideoPlaying());
    run(2.2f);
    EXPECT_TRUE(panel().Money2XCollected);
    EXPECT_EQ(stored(StoreKey::Cash), 340);
    EXPECT_EQ(gcc->CashCollectedInThisRun, 120);
    run(3);
    EXPECT_EQ(panel().CashEarnedText->text, "120");
    eng::GameObject& button = panel().DoubleEarningButton->gameObject();
    // The spent button stays on the card but can't be pressed again; its first child is dimmed to
    // half and its scale is back at exactly 1.
    EXPECT_FALSE(button.getComponent<eng::ui::Button>()->interactable());
    EXPECT_FLOAT_EQ(button.child(0)->getComponent<eng::ui::Graphic>()->alpha(), 0.5f);
    EXPECT_EQ(button.transform().localScale().x, 1);
}

// The video is closed after one of its two seconds. The two seconds run afterwards go past its
// natural end, so a reward that came late would also be caught.
TEST_F(PanelFixture, ClosingTheVideoEarlyGivesNoReward) {
    store->setInt(StoreKey::Cash, 300);
    gcc->CashCollectedInThisRun = 40;
    finish(true);
    open();
    run(2);
    press("DoubleEarningButton");
    run(1);
    host->CloseVideo();
    run(2);
    EXPECT_FALSE(panel().Money2XCollected);
    EXPECT_EQ(stored(StoreKey::Cash), 300);
    EXPECT_EQ(stored(StoreKey::TodayAdVedio), 0);
}

// The openings are counted in the store. Whole division gives the expected number of calls so far:
// 0 for openings 1 to 5, 1 from the sixth, 2 at the twelfth, where the stored counter is back at
// 0.
TEST_F(PanelFixture, EverySixthOpeningAsksForAnInterstitial) {
    auto interstitials = [this] {
        int n = 0;
        for (const std::string& c : host->Calls()) n += c == "CallInterstialAd";
        return n;
    };
    finish(false, 1);
    for (int i = 1; i <= 12; ++i) {
        open();
        // Too short for the result to appear, so each round is an opening and nothing more; at 10
        // percent of the road there is no offer either.
        run(0.1f);
        panel().gameObject().setActive(false);
        EXPECT_EQ(interstitials(), i / 6) << "opening " << i;
    }
    EXPECT_EQ(stored(StoreKey::CallInterstialAD), 0);
}

TEST_F(PanelFixture, ContinuingReloadsTheGameScene) {
    ASSERT_EQ(loads, 1);
    // A Ref turns false once its object is destroyed, so it can still be asked after the reload,
    // when a plain reference to the old panel would dangle.
    eng::Ref<GameOverPanelControl> before(&panel());
    finish(true);
    open();
    run(2);
    press("CollectedCashButton");
    run(0.1f);
    // The second load ran build again, which also pointed gcc at the new HUD.
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(before);    // the scene's panel went with it
    EXPECT_TRUE(gcc->GOPC);  // and the new scene has its own
}
