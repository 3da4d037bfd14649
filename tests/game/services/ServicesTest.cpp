// The leaderboard's best score, the rating panel's counters, web pages (only http and https) and
// the remote configuration's defaults.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/control/ServiceLinks.h"
#include "game/data/StoreKey.h"
#include "game/services/AndriodRatingManager.h"
#include "game/services/BrowserLink.h"
#include "game/services/DesktopGameServices.h"
#include "game/services/LeaderBoardManager.h"
#include "game/services/LeaderboardScreen.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/menus/URLButton.h"
#include "tests/game/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Drives the leaderboard, rating panel, browser link and remote configuration as a player's
// presses would, then checks what shows on screen, which keys the store holds and which pages were
// opened. The fixture supplies the store, the world and the list of opened pages for the
// leaderboard and rating tests. The browser and configuration tests run without it, so they put
// the process-wide opener and settings back themselves. Inside the table-driven tests the rows
// share that state, so their order matters.
class LeaderboardTest : public ServicesFixture {
  protected:
    void pressRank() { ServiceLinks::Current()->ShowLeaderBoard(); }
    // Reads through the screen's Instance, so call it only once the screen is known to be open.
    std::string scoreShown() const { return LeaderboardScreen::Instance->scoreText->text; }
};

TEST_F(LeaderboardTest, TheBoardShowsTheBestLevelPassedAndNeverGoesDown) {
    struct Step {
        const char* what;
        int currentLevel;
        int starredUpTo;  // levels 1..n passed
        int extraPassed;  // a level passed beyond a gap (0: none)
        int reported;     // the board's best afterwards
    };
    const Step steps[] = {
        {"nothing passed yet", 1, 0, 0, 0},
        {"six passed", 7, 6, 0, 6},
        {"a later level chosen in the list", 7, 6, 9, 9},
        {"an earlier level replayed after", 3, 6, 0, 9},
    };
    // The store is not cleared between rows. The last row has current level 3, which alone would
    // give 2, yet expects 9 because level 9 was passed in the row before.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        store->setInt(StoreKey::CurrentLevel, s.currentLevel);
        for (int n = 1; n <= s.starredUpTo; ++n) store->setInt(StoreKey::LevelStar(n), 2);
        if (s.extraPassed) store->setInt(StoreKey::LevelStar(s.extraPassed), 1);
        pressRank();
        ASSERT_TRUE(open("LeaderboardScreen"));
        // A best of 0 is not written: the key stays absent and reads as -1, while the screen still
        // shows "0".
        EXPECT_EQ(stored(StoreKey::LeaderboardBest), s.reported == 0 ? -1 : s.reported);
        EXPECT_EQ(scoreShown(), std::to_string(s.reported));
        press("LeaderboardScreen", "CloseButton");
        EXPECT_FALSE(open("LeaderboardScreen"));
    }
}

TEST_F(LeaderboardTest, AFailedSignInShowsNothingAndTheNextPressTriesAgain) {
    // No level has a star here, so the 3 expected below comes from the current level alone: 4 - 1.
    store->setInt(StoreKey::CurrentLevel, 4);
    ServiceSettings::Get().signInSucceeds = false;
    pressRank();
    EXPECT_FALSE(open("LeaderboardScreen"));
    EXPECT_FALSE(has(StoreKey::LeaderboardBest));
    EXPECT_FALSE(LeaderBoardManager::Get().initializationSuccessFull);
    ServiceSettings::Get().signInSucceeds = true;
    pressRank();
    EXPECT_TRUE(open("LeaderboardScreen"));
    EXPECT_EQ(stored(StoreKey::LeaderboardBest), 3);
}

TEST_F(LeaderboardTest, AScoreReportedLowerThanTheBestChangesNothing) {
    LeaderBoardManager& board = LeaderBoardManager::Get();
    board.ReportScore(5);  // not signed in yet: nothing goes out
    EXPECT_FALSE(has(StoreKey::LeaderboardBest));
    board.ProcessAuthentication(true);
    board.ReportScore(8);
    // The lower score comes second on purpose: a plain overwrite would leave 2.
    board.ReportScore(2);
    EXPECT_EQ(DesktopGameServices::Best(), 8);
}

class RatingTest : public ServicesFixture {};

TEST_F(RatingTest, EachButtonClosesThePanelAndOnlyADecisionIsRemembered) {
    struct Case {
        const char* button;
        int given;  // "AndroidReviewGiven" afterwards, -1 absent
        size_t pages;
    };
    const Case cases[] = {
        {"LaterButton", -1, 0},
        {"NoThanksButton", 1, 0},
        {"RateButton", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A decision left by the row before would keep the panel shut, and RateButton's row would
        // stop at its first assertion.
        store->deleteKey(StoreKey::AndroidReviewGiven);
        opened.clear();
        ServiceLinks::Current()->AskForRating();
        ASSERT_TRUE(open("RatingPanel"));
        press("RatingPanel", c.button);
        EXPECT_FALSE(open("RatingPanel"));
        EXPECT_EQ(stored(StoreKey::AndroidReviewGiven), c.given);
        ASSERT_EQ(opened.size(), c.pages);
        if (c.pages) {
            EXPECT_EQ(opened[0], ServiceSettings::Get().storePage);
        }
        // Once decided, the panel is not asked again.
        ServiceLinks::Current()->AskForRating();
        // LaterButton leaves the key absent (-1), so the panel opens again; the other two leave 1
        // and it stays closed.
        EXPECT_EQ(open("RatingPanel"), c.given != 1);
        if (open("RatingPanel")) {
            // Closes the reopened panel without storing a decision, so the next row starts with
            // none showing.
            press("RatingPanel", "LaterButton");
        }
    }
}

TEST(BrowserLinkTest, OnlyHttpAndHttpsPagesReachTheBrowser) {
    std::vector<std::string> opened;
    // The lambda holds a reference to the local list, so the opener must be cleared before this
    // test returns.
    BrowserLink::opener = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    EXPECT_TRUE(BrowserLink::Open("https://curbside.game"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BrowserLink::Open("file:///etc/passwd"));
    // The scheme is accepted, but the line break and spaces after it must still get the address
    // refused.
    EXPECT_FALSE(BrowserLink::Open("https://x.y\n; rm -rf ~"));
    const std::string said = testing::internal::GetCapturedStderr();
    BrowserLink::opener = nullptr;
    EXPECT_EQ(opened, std::vector<std::string>{"https://curbside.game"});
    // Echoing the second address unchanged would add its own line break and make the count 3.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;  // one line each
    EXPECT_NE(said.find("only http and https"), std::string::npos) << said;
}

TEST_F(RatingTest, APageButtonOpensTheTrimmedAddressOnItsLabel) {
    // The manage-data window's policy button carries the maker's page on its label.
    eng::GameObject* button = world->create("Link");
    auto* b = button->addComponent<eng::ui::Button>();
    eng::GameObject* text = world->create("Text");
    text->setParent(button, false);
    auto* label = text->addComponent<eng::ui::Label>();
    label->setText("  https://curbside.game/privacy \n");
    button->addComponent<URLButton>();
    b->onClick.invoke();
    // The label is read at each click: an address kept from the first click would open the same
    // page twice.
    label->setText("mailto:someone@example.com");
    b->onClick.invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://curbside.game/privacy"});
}

TEST(RemoteConfigTest, ALookupGivesTheDefaultUnlessTheSettingsGiveAValueOfItsKind) {
    // The checks below are all EXPECT, so a failed one still reaches the line that restores this
    // copy.
    const ServiceSettings saved = ServiceSettings::Get();
    ServiceSettings::Get().remoteConfig = {
        {"delay", 40.0}, {"ratio", 0.25}, {"name", std::string("x")}, {"on", true}};
    RemoteConfig rc;
    EXPECT_EQ(rc.GetLong("int_ad_delay_and", 25), 25);
    EXPECT_EQ(rc.GetString("missing", "d"), "d");
    // Numbers are given as doubles; 40.0 is whole, so it is returned as 40, while 0.25 below falls
    // back to 7 instead of being cut to 0.
    EXPECT_EQ(rc.GetLong("delay", 25), 40);
    EXPECT_EQ(rc.GetLong("ratio", 7), 7);  // not a whole number
    EXPECT_DOUBLE_EQ(rc.GetDouble("ratio", 1), 0.25);
    EXPECT_EQ(rc.GetString("name", "d"), "x");
    EXPECT_TRUE(rc.GetBoolean("on", false));
    EXPECT_EQ(rc.GetString("delay", "d"), "d");  // another kind: the default
    ServiceSettings::Get() = saved;
}

}  // namespace
}  // namespace servicestest
