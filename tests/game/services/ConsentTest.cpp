// The consent flow: each window's actions and the keys they write and delete, the check at start
// with and without a stored answer, the switches' first use, and the privacy button.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/ui/Image.h"
#include "game/data/StoreKey.h"
#include "game/services/AdController.h"
#include "game/services/GDPRConsentManager.h"
#include "game/services/MobileUtil.h"
#include "game/services/PrivacyButtonControl.h"
#include "game/ui/menus/ToggleButton.h"
#include "tests/game/services/ServicesFixture.h"

namespace servicestest {
namespace {

class ConsentTest : public ServicesFixture {
  public:
    // Looked up on each call, as the table tests destroy the world and build another midway.
    GDPRConsentManager& m() { return *GDPRConsentManager::Instance(); }
    // The one window the flow shows, or "" when none is open.
    std::string shownWindow() const {
        std::string shown;
        // Names of several open windows are joined with "+", so two at once match none of the
        // single names the tests expect.
        for (const char* w : {"ConsentWindow", "ConsentManageDataWindow", "ConsentSettingWindow",
                              "ConsentAlertWindow"})
            if (open(w)) shown += shown.empty() ? w : std::string("+") + w;
        return shown;
    }
};

// What the store holds of the consent keys: -1 for an absent key.
struct Keys {
    int verified, personalised, taken;
};

// Each row starts from an empty store and a new world, brings its window up through `reach`,
// presses one button and compares the window, keys and events that follow. Where a switch is
// flipped on the way, its events are cleared, so `events` holds those of the press alone.
TEST_F(ConsentTest, EachWindowActionOpensItsWindowAndWritesItsKeys) {
    struct Case {
        const char* what;
        std::function<void(ConsentTest&)> reach;  // from a fresh store to the window in question
        const char* window;                       // where the press is made
        const char* button;
        const char* then;  // the window shown afterwards
        Keys keys;
        std::vector<bool> events;
    };
    auto fromConsent = [](ConsentTest& t) { t.m().OpenConsentWindow(); };
    auto fromManage = [](ConsentTest& t) { t.m().OnManageDataSettingsButtonPressed(); };
    auto fromSettings = [](ConsentTest& t) { t.m().OpenConsentSettingsButtonPressed(false); };
    auto withAdsOff = [](ConsentTest& t) {
        t.m().OpenConsentSettingsButtonPressed(false);
        t.press("ConsentSettingWindow", "Toggle");  // the first row: personalised ads
        // Flipping the switch raises an event of its own; without the clear, the "ads off" row
        // would see {false, false} rather than {false}.
        t.verified.clear();
    };
    auto withAnalyticsOff = [](ConsentTest& t) {
        t.m().OpenConsentSettingsButtonPressed(false);
        ASSERT_TRUE(t.m().analyticsToggle);
        // press would stop at the first object named Toggle, which is the ads row, so this switch
        // is clicked through its field.
        t.m().analyticsToggle->btnToggle->onClick.invoke();
        t.verified.clear();
    };
    // Accepting with a switch off opens the alert and stores hasConsentTaken as 1. The 1 in the
    // last two rows' keys comes from this path, not from their own button.
    auto fromAlert = [withAdsOff](ConsentTest& t) {
        withAdsOff(t);
        t.press("ConsentSettingWindow", "AcceptButton");
        t.verified.clear();
    };
    // An accept with a switch off leaves the first two keys absent (-1), not 0, yet still counts
    // as an answer: {-1, -1, 1}. Moving between windows changes no key and raises no event.
    const Case cases[] = {
        {"accept at once",
         fromConsent,
         "ConsentWindow",
         "GiveConsentButton",
         "",
         {1, 1, 1},
         {true}},
        {"manage data",
         fromConsent,
         "ConsentWindow",
         "ManageDataButton",
         "ConsentManageDataWindow",
         {-1, -1, -1},
         {}},
        {"to the switches",
         fromManage,
         "ConsentManageDataWindow",
         "SettingsButton",
         "ConsentSettingWindow",
         {-1, -1, -1},
         {}},
        {"both switches on",
         fromSettings,
         "ConsentSettingWindow",
         "AcceptButton",
         "",
         {1, 1, 1},
         {true}},
        {"ads off",
         withAdsOff,
         "ConsentSettingWindow",
         "AcceptButton",
         "ConsentAlertWindow",
         {-1, -1, 1},
         {false}},
        {"analytics off",
         withAnalyticsOff,
         "ConsentSettingWindow",
         "AcceptButton",
         "ConsentAlertWindow",
         {-1, -1, 1},
         {false}},
        {"back",
         fromSettings,
         "ConsentSettingWindow",
         "BackButton",
         "ConsentManageDataWindow",
         {-1, -1, -1},
         {}},
        {"review after the alert",
         fromAlert,
         "ConsentAlertWindow",
         "ReviewButton",
         "ConsentSettingWindow",
         {-1, -1, 1},
         {}},
        {"keep it off", fromAlert, "ConsentAlertWindow", "DeclineButton", "", {-1, -1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown comes first: it unhooks the listener and destroys the old world while its store
        // still exists. SetUp comes last, so the screens are built in the new world with the new
        // store in place. The framework's own SetUp before the test and TearDown after it keep the
        // pairs balanced.
        TearDown();
        store = eng::Store::inMemory();
        world = std::make_unique<eng::World>();
        verified.clear();
        SetUp();
        c.reach(*this);
        press(c.window, c.button);
        EXPECT_EQ(shownWindow(), c.then);
        EXPECT_EQ(stored(StoreKey::isGDPRVerified), c.keys.verified);
        EXPECT_EQ(stored(StoreKey::isPersonalizedContentallowed), c.keys.personalised);
        EXPECT_EQ(stored(StoreKey::hasConsentTaken), c.keys.taken);
        EXPECT_EQ(verified, c.events);
    }
}

TEST_F(ConsentTest, TheSettingsWindowShowsCloseFromThePrivacyButtonAndBackOtherwise) {
    m().OpenConsentSettingsButtonPressed(true);
    EXPECT_TRUE(open("CloseButton"));
    EXPECT_FALSE(open("BackButton"));
    press("ConsentSettingWindow", "CloseButton");
    EXPECT_EQ(shownWindow(), "");
    // Opened again in the same world, so both buttons must swap over from the state the first
    // opening left.
    m().OpenConsentSettingsButtonPressed(false);
    EXPECT_FALSE(open("CloseButton"));
    EXPECT_TRUE(open("BackButton"));
}

TEST_F(ConsentTest, ASwitchNeverWrittenStartsOnAndEachChangeWithdrawsConsentAtOnce) {
    m().OnGiveConsentButtonPressed();
    ASSERT_EQ(stored(StoreKey::isGDPRVerified), 1);
    EXPECT_FALSE(has(StoreKey::toggleads));
    m().OpenConsentSettingsButtonPressed(true);  // the switches are shown: first use
    // The stored value is inverted: 0 is on, 1 is off. Showing the window writes the 0, since
    // accepting had left the key absent.
    EXPECT_EQ(stored(StoreKey::toggleads), 0);
    EXPECT_EQ(stored(StoreKey::toggleanalytics), 0);
    ToggleButton& ads = *m().adsToggle;
    EXPECT_TRUE(ads.isToggleOn);
    verified.clear();
    ads.btnToggle->onClick.invoke();
    EXPECT_FALSE(ads.isToggleOn);
    EXPECT_EQ(stored(StoreKey::toggleads), 1);
    EXPECT_EQ(ads.btnToggle->gameObject().getComponent<eng::ui::Image>()->sprite,
              "ui/buttons/toggle_off");
    // Withdrawn before anything is accepted.
    EXPECT_EQ(verified, std::vector<bool>{false});
    EXPECT_FALSE(has(StoreKey::isGDPRVerified));
    EXPECT_FALSE(has(StoreKey::isPersonalizedContentallowed));
    // Switching back on stores 0 but does not bring consent back: it raises a second false, not a
    // true.
    ads.btnToggle->onClick.invoke();
    EXPECT_EQ(stored(StoreKey::toggleads), 0);
    EXPECT_EQ(verified, (std::vector<bool>{false, false}));  // on again, still until accepted
}

// Each row stores its keys before the screens are built, then lets the ads controller's set-up
// start the check. A stored hasConsentTaken keeps the window shut even when the other two keys are
// gone. Where the rules do not apply, all three keys become 1 and a true is raised without a
// question.
TEST_F(ConsentTest, TheCheckAtStartAsksOnlyWhereTheRulesApplyAndNoAnswerIsStored) {
    struct Case {
        const char* what;
        bool rulesApply;
        Keys before;         // -1: absent
        bool switchOff;      // "toggleanalytics" 1 stored
        const char* window;  // shown a little after the package is set up
        Keys after;
        std::vector<bool> events;
    };
    const Case cases[] = {
        {"first start, rules apply", true, {-1, -1, -1}, false, "ConsentWindow", {-1, -1, -1}, {}},
        {"first start, rules do not apply", false, {-1, -1, -1}, false, "", {1, 1, 1}, {true}},
        {"answer stored", true, {1, 1, 1}, false, "", {1, 1, 1}, {true}},
        {"answered with a switch off, withdrawn",
         true,
         {-1, -1, 1},
         true,
         "",
         {-1, -1, 1},
         {false}},
        {"answered, both on, withdrawn", true, {-1, -1, 1}, false, "", {-1, -1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        store = eng::Store::inMemory();
        world = std::make_unique<eng::World>();
        verified.clear();
        // A -1 is skipped, not stored: stored() also answers -1 for an absent key, so a written -1
        // would look the same while the key existed.
        auto put = [this](std::string_view k, int v) {
            if (v >= 0) store->setInt(k, v);
        };
        put(StoreKey::isGDPRVerified, c.before.verified);
        put(StoreKey::isPersonalizedContentallowed, c.before.personalised);
        put(StoreKey::hasConsentTaken, c.before.taken);
        if (c.switchOff) store->setInt(StoreKey::toggleanalytics, 1);
        SetUp();
        // Set after SetUp, which replaces the settings with fresh ones, and before the first
        // frame, on which the package is set up.
        ServiceSettings::Get().consentRulesApply = c.rulesApply;
        AdController::Instance();  // sets the package up on its first frame
        // These 54 frames end at 0.9 s, just short of the check; the 24 that follow reach 1.3 s
        // and pass it.
        run(0.9f);
        EXPECT_EQ(shownWindow(), "");  // a second after the package's set-up
        run(0.4f);
        EXPECT_EQ(shownWindow(), c.window);
        EXPECT_EQ(stored(StoreKey::isGDPRApplicable), c.rulesApply ? 1 : 0);
        EXPECT_EQ(stored(StoreKey::isGDPRVerified), c.after.verified);
        EXPECT_EQ(stored(StoreKey::isPersonalizedContentallowed), c.after.personalised);
        EXPECT_EQ(stored(StoreKey::hasConsentTaken), c.after.taken);
        EXPECT_EQ(verified, c.events);
        // The ads controller hears every change.
        const auto& consent = AdController::Instance()->PackageCalls().consent;
        EXPECT_EQ(consent, c.events);
    }
}

TEST_F(ConsentTest, AnUnknownAnswerIsAskedAgainEveryHalfSecond) {
    int asked = 0;
    std::optional<bool> answer;
    // An empty optional means the answer is not known yet. `answer` is captured by reference, so
    // setting it later changes what the next ask returns.
    GDPRConsentManager::RulesApply = [&] {
        ++asked;
        return answer;
    };
    m().VerifyGDPRConsent();
    run(1.6f);
    EXPECT_EQ(asked, 4);  // at 0, 0.5, 1.0 and 1.5 s
    EXPECT_FALSE(has(StoreKey::isGDPRApplicable));
    answer = true;
    // This takes the clock from 1.6 to 2.1 s, past the ask due at 2.0.
    run(0.5f);
    EXPECT_EQ(asked, 5);
    EXPECT_TRUE(open("ConsentWindow"));
    // Had the asking gone on, this second would hold the asks at 2.5 and 3.0 s.
    run(1);
    EXPECT_EQ(asked, 5);
}

TEST_F(ConsentTest, ASwitchLeftOffWithdrawsAgainOnEachCheckAndResetAsksAgain) {
    m().isGDPRApplicable = true;
    m().OnGiveConsentButtonPressed();
    verified.clear();
    m().EnablefixConsentAlertWindow();  // both on: nothing
    EXPECT_TRUE(verified.empty());
    // Written straight to the store, so no switch is clicked and the events below come from the
    // checks. The second check raises false again although the first has already withdrawn
    // consent.
    store->setInt(StoreKey::toggleads, 1);
    m().EnablefixConsentAlertWindow();
    m().EnablefixConsentAlertWindow();
    EXPECT_EQ(verified, (std::vector<bool>{false, false}));
    EXPECT_FALSE(has(StoreKey::isGDPRVerified));

    m().ResetConsent();
    EXPECT_TRUE(open("ConsentWindow"));
    EXPECT_FALSE(has(StoreKey::hasConsentTaken));
}

TEST_F(ConsentTest, TheAnalyticsSwitchHoldsAcrossARestart) {
    m().OpenConsentSettingsButtonPressed(true);
    m().analyticsToggle->btnToggle->onClick.invoke();
    press("ConsentSettingWindow", "AcceptButton");
    // The next run: the same store, a new world.
    TearDown();
    // The store is kept here, unlike in the table tests, so the new world's switch has to take its
    // state from the saved key.
    world = std::make_unique<eng::World>();
    SetUp();
    MobileUtil* util = MobileUtil::Instance();
    util->channelID = "desktop";
    util->AnalyticsEvent("Level_1");
    // No consent window has been opened in this run yet: the event is held back without the switch
    // being shown first.
    EXPECT_TRUE(util->RecordedEvents().empty());
    m().OpenConsentSettingsButtonPressed(true);
    EXPECT_FALSE(m().analyticsToggle->isToggleOn);
}

TEST_F(ConsentTest, ThePrivacyButtonIsPressableOnlyWhereTheRulesApply) {
    eng::GameObject* o = world->create("GDPRButton");
    auto* img = o->addComponent<eng::ui::Image>();
    auto* button = o->addComponent<eng::ui::Button>();
    // Stored before the component is added, because its first look at the key comes with the
    // adding: no frame runs before the checks.
    store->setInt(StoreKey::isGDPRApplicable, 0);
    o->addComponent<PrivacyButtonControl>();
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    EXPECT_FALSE(button->interactable());
    // Learning that the rules apply comes with a consent event: the button looks again.
    store->setInt(StoreKey::isGDPRApplicable, 1);
    // The event carries false, yet the button comes on: it goes by the stored key, not by the
    // event's value.
    m().OnGDPRStatusChange(false);
    EXPECT_FLOAT_EQ(img->color.a, 1);
    EXPECT_TRUE(button->interactable());
    button->onClick.invoke();
    EXPECT_TRUE(open("ConsentSettingWindow"));
    EXPECT_TRUE(open("CloseButton"));
}

}  // namespace
}  // namespace servicestest
