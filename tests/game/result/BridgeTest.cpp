// The device bridge and the desktop host: package types, which host calls go out, rewards by
// video type, analytics before and after the channel, and the advertising package's reloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "game/content/scene/GameManager.h"
#include "game/control/GameStateManager.h"
#include "game/data/AttemptReport.h"
#include "game/data/StoreKey.h"
#include "game/services/AdController.h"
#include "game/services/DesktopHost.h"
#include "game/services/MobileController.h"
#include "game/services/MobileUtil.h"
#include "game/services/ServiceSettings.h"
#include "tests/engine/store/TempDir.h"

namespace {

// Drives the service singletons by hand in an in-memory store and a bare world, stepping time
// frame by frame in place of a real device. Requests go from the bridge or the advertising
// controller to the desktop host, which logs each call and answers after simulated time; tests
// also send callbacks themselves to imitate late or duplicate answers. Settings are global, so the
// fixture swaps in defaults and puts the old ones back. AwakeFun followed by a short run is what
// brings the package type and the analytics channel. The plain tests at the end check settings
// parsing and attempt reports without a world.
class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The copy is taken before the reset, so TearDown can hand later tests the settings they
        // would have had. Store and world are members and already exist when Instance() is called
        // below.
        saved = ServiceSettings::Get();
        ServiceSettings::Get() = ServiceSettings{};
        // One-second videos let a run of 1.2 s cover a whole video and its reward.
        ServiceSettings::Get().videoSeconds = 1;
        host = &DesktopHost::Get();
        bridge = MobileController::Instance();
        MobileController::ShopReward = [this] { ++shopRewards; };
    }
    void TearDown() override {
        // The callback captures this fixture, so it is dropped before anything else goes. The
        // world ends while the test's own settings still apply.
        MobileController::ShopReward = nullptr;
        world.reset();
        ServiceSettings::Get() = saved;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to whole frames, so 1/60 s is one tick even if the product lands just
        // under 1, and 1.2 s is 72 ticks. Input is ended after each tick, so a key press is new
        // for one frame only.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            world->tick(1.0f / 60.0f);
            eng::Input::endFrame();
        }
    }
    // Counts calls the host has logged under exactly this name. Tests that repeat an action
    // compare the count before and after.
    int calls(std::string_view method) const {
        const std::vector<std::string> all = host->Calls();
        return static_cast<int>(std::count(all.begin(), all.end(), method));
    }

    ServiceSettings saved;
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    DesktopHost* host = nullptr;
    MobileController* bridge = nullptr;
    int shopRewards = 0;
};

TEST_F(BridgeTest, TheHostsAnswerSetsThePackageAndWhatMayBeAsked) {
    struct Case {
        const char* answer;
        PackageType type;
        bool videos, backKey;
    };
    // The answer is matched with its case: "ad" is not "AD" and falls back to WHITE, which allows
    // neither videos nor the back key. UNION allows the back key alone.
    const Case cases[] = {
        {"AD", PackageType::AD, true, true},         {"UNION", PackageType::UNION, false, true},
        {"WHITE", PackageType::WHITE, false, false}, {"", PackageType::WHITE, false, false},
        {"ad", PackageType::WHITE, false, false},
    };
    for (const Case& c : cases) {
        ServiceSettings::Get().package = c.answer;
        // Asking again on the same world must replace the type set by the previous case; the short
        // run gives the host time to answer.
        bridge->AwakeFun();
        run(0.1f);
        EXPECT_EQ(MobileUtil::Instance()->packageType, c.type) << c.answer;
        const int videosBefore = calls("CallVedioRewardAd");
        const int backBefore = calls("BackPressed");
        bridge->CallVedioRewardAd(2);
        eng::Input::keyDown(eng::Key::Back);
        run(1.0f / 60.0f);
        eng::Input::keyUp(eng::Key::Back);
        // Longer than the one-second video, so a reward from this case arrives before the next
        // case starts.
        run(1.3f);
        EXPECT_EQ(calls("CallVedioRewardAd") - videosBefore, c.videos ? 1 : 0) << c.answer;
        EXPECT_EQ(calls("BackPressed") - backBefore, c.backKey ? 1 : 0) << c.answer;
    }
    EXPECT_EQ(shopRewards, 1);  // only the AD package's video came back
}

TEST_F(BridgeTest, BeforeTheHostAnswersVideosMayBeAskedForButNotOffline) {
    // AwakeFun has not been called, so no package type is known yet; a video is refused only once
    // the answer rules it out.
    bridge->CallVedioRewardAd(2);
    EXPECT_TRUE(host->VideoPlaying());
    run(1.2f);
    EXPECT_EQ(shopRewards, 1);
    ServiceSettings::Get().online = false;
    bridge->CallVedioRewardAd(2);
    // The count staying at 1 below also shows that the refused request is not kept and sent later.
    EXPECT_FALSE(host->VideoPlaying());
    run(1.2f);
    EXPECT_EQ(shopRewards, 1);
}

TEST_F(BridgeTest, AHostRewardGoesOnceToTheRequestThatAskedForIt) {
    bridge->CallBackVedioRewardAd("");  // before any request: nothing
    EXPECT_EQ(shopRewards, 0);
    bridge->CallVedioRewardAd(2);
    EXPECT_TRUE(bridge->RewardPending());
    // The first callback uses up the pending request, so the second finds none. Both the reward
    // and the day's video count must therefore rise by one, not two.
    bridge->CallBackVedioRewardAd("");
    bridge->CallBackVedioRewardAd("");  // a second callback for the same request: nothing
    EXPECT_EQ(shopRewards, 1);
    EXPECT_EQ(store->getInt(StoreKey::TodayAdVedio), 1);
    host->CloseVideo();  // closed early: the host sends nothing more
    run(1.2f);
    EXPECT_EQ(shopRewards, 1);
    bridge->CallVedioRewardAd(7);  // no such type: the last one stays
    // Type 2 is stored as "shop"; an unknown type is turned away before it can overwrite that.
    EXPECT_EQ(bridge->vedioRewardTypeCurrent.value_or(""), "shop");
    // A request that cannot go out leaves nothing open.
    ServiceSettings::Get().online = false;
    bridge->CallVedioRewardAd(2);
    // Were the offline request left pending, this callback would pay out and the count would
    // become 2.
    bridge->CallBackVedioRewardAd("");
    EXPECT_EQ(shopRewards, 1);
    ServiceSettings::Get().online = true;
    // A revival or triple cash with no level or panel around is dropped, not a fault.
    bridge->CallVedioRewardAd(0);
    bridge->CallBackVedioRewardAd("");
    bridge->CallVedioRewardAd(1);
    bridge->CallBackVedioRewardAd("");
    EXPECT_EQ(shopRewards, 1);
}

TEST_F(BridgeTest, ARevivalArrivingAfterTheLevelChangedRevivesNothing) {
    bridge->AwakeFun();
    run(0.1f);
    // Events are recorded only once there is a channel, and the count at the end of this test
    // depends on that.
    ASSERT_TRUE(MobileUtil::Instance()->channelID);
    GameStateManager* state = GameStateManager::Instance();
    eng::GameObject* level = world->create("GameManager");
    level->addComponent<GameManager>();
    run(0.1f);
    state->eGameSate = GAMESTATE::RESURGENCE;
    bridge->CallVedioRewardAd(0);
    bridge->CallBackVedioRewardAd("");  // in time, for this level: revived
    EXPECT_EQ(state->eGameSate, GAMESTATE::GAMEING);
    host->CloseVideo();

    state->eGameSate = GAMESTATE::RESURGENCE;
    // This request belongs to the first level's GameManager. Closing the video keeps the host from
    // answering by itself, so the callback can be sent by hand after the level has been replaced.
    bridge->CallVedioRewardAd(0);
    host->CloseVideo();
    world->destroy(level);  // the next level's scene replaces this one
    world->create("GameManager")->addComponent<GameManager>();
    run(0.1f);
    // The new level is put into the same state on purpose: a wrongly accepted revival would switch
    // it to GAMEING and be seen.
    state->eGameSate = GAMESTATE::RESURGENCE;  // wrecked again on the next level
    bridge->CallBackVedioRewardAd("");
    EXPECT_EQ(state->eGameSate, GAMESTATE::RESURGENCE);
    const auto& events = MobileUtil::Instance()->RecordedEvents();
    // Only the first, accepted revival is logged; a second event would mean the late callback got
    // through.
    EXPECT_EQ(std::count(events.begin(), events.end(), "CallBackVedioRewardADResurgence"), 1);
}

TEST_F(BridgeTest, EventsBeforeTheChannelAreLostAndLaterOnesLandInTheDataFolder) {
    TempDir dir;
    ServiceSettings::Get().dataFolder = dir.path();
    MobileUtil* util = MobileUtil::Instance();
    // There is no channel yet, so the event is dropped, not queued: it must be missing from the
    // list here and from the file later.
    util->AnalyticsEvent("Early");
    EXPECT_TRUE(util->RecordedEvents().empty());
    bridge->AwakeFun();
    run(0.1f);
    EXPECT_TRUE(util->AnalyticsStarted());
    EXPECT_EQ(util->channelID.value_or(""), "desktop");
    util->AnalyticsEvent("Level_1");
    // The exact list matters: starting up brings its own splash event, and nothing else may come
    // before Level_1.
    EXPECT_EQ(util->RecordedEvents(), (std::vector<std::string>{"CallBackSplashAD", "Level_1"}));
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"event\":\"Level_1\""), std::string::npos);
    EXPECT_EQ(all.find("Early"), std::string::npos);
}

// Events are written without the JSON library during play: each line must be the one the
// library writes for the same event, whatever the name and the channel hold.
TEST_F(BridgeTest, AnEventsLineIsTheOneTheJsonLibraryWritesForIt) {
    struct Case {
        const char* event;
        const char* channel;
    };
    const Case cases[] = {
        {"Level_60", "desktop"},
        {"Quote\"and\\slash", "chan\"nel"},
        {"tab\tline\nfeed\rback\bform\f", "bell\x07\x1f"},
        {"Garage_VIPCar_3", ""},
        {"\xe5\x8d\xa1\xe8\xbd\xa6", "\xe6\xb8\xa0\xe9\x81\x93"},  // Chinese: kept as it is
        {"broken\xff", "desktop"},  // not UTF-8: mended as the library mends it
    };
    TempDir dir;
    ServiceSettings::Get().dataFolder = dir.path();
    MobileUtil* util = MobileUtil::Instance();
    for (const Case& c : cases) {
        util->channelID = c.channel;
        util->AnalyticsEvent(c.event);
        std::ifstream in(dir.path() / "analytics.jsonl");
        std::string line, last;
        while (std::getline(in, line)) last = line;
        // The library keeps object members sorted by name, so its line reads channel, event,
        // params whatever the order of these assignments. The hand-written line must use that
        // order too.
        nlohmann::json j;
        j["event"] = c.event;
        j["params"] = nlohmann::json::object();
        j["channel"] = c.channel;
        // -1 gives the compact form, false leaves non-ASCII text as it is, and replace puts the
        // replacement character in for bytes that are not UTF-8; the default handler would throw
        // on "broken\xff".
        EXPECT_EQ(last, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << c.event;
    }
}

// The ten loads take 5 s and the rest of the run brings the total to 61 s, just past the second
// banner. A schedule per load would give far more than two banner calls, while restarting it at
// the last load, at 4.5 s, would put the second at 64.5 s and leave only one.
TEST_F(BridgeTest, TenSceneLoadsKeepOneBannerScheduleOneSplashAndOneLogin) {
    TempDir dir;
    ServiceSettings::Get().dataFolder = dir.path();
    for (int load = 0; load < 10; ++load) {
        bridge->AwakeFun();  // every game scene asks again
        run(0.5f);
    }
    EXPECT_TRUE(bridge->BannerScheduled());
    run(61 - 5);
    EXPECT_EQ(calls("CallPackageType"), 10);
    EXPECT_EQ(calls("CallBannerAd"), 2);  // at 30 s and 60 s
    EXPECT_EQ(calls("CallSplashAd"), 1);
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::string line;
    int logins = 0;
    while (std::getline(in, line)) logins += line.find("\"login\"") != std::string::npos;
    EXPECT_EQ(logins, 1);
    // Nothing is drawn over the game for the host's own advertising.
    EXPECT_EQ(world->find("HostNotice"), nullptr);
    EXPECT_EQ(world->find("HostBanner"), nullptr);
}

TEST_F(BridgeTest, TheBannerSettingShowsAPlaceholderOfABannersSize) {
    ServiceSettings::Get().bannerPlaceholder = true;
    bridge->AwakeFun();
    // The first banner is due at 30 s, so 31 s is enough to see it. The placeholder's size is on
    // its first child, not on the HostBanner object itself.
    run(31);
    eng::GameObject* banner = world->find("HostBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_GT(banner->childCount(), 0u);
    auto* rt = banner->child(0)->getComponent<eng::ui::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta.x, 960);
    EXPECT_EQ(rt->sizeDelta.y, 150);
}

TEST_F(BridgeTest, TheAnalyticsSwitchStopsEvents) {
    bridge->AwakeFun();
    run(0.1f);
    MobileUtil* util = MobileUtil::Instance();
    // Start-up has already logged events, so the test compares against this count and not against
    // zero.
    const size_t before = util->RecordedEvents().size();
    // The switch is inverted: 1 turns events off and 0 turns them on. It is read at each event, so
    // no restart is needed.
    store->setInt(StoreKey::toggleanalytics, 1);
    util->AnalyticsEvent("Level_1");
    EXPECT_EQ(util->RecordedEvents().size(), before);
    store->setInt(StoreKey::toggleanalytics, 0);
    util->AnalyticsEvent("Level_1");
    EXPECT_EQ(util->RecordedEvents().size(), before + 1);
}

TEST_F(BridgeTest, TheAdPackageKeepsAVideoLoadedAndRetriesFailures) {
    // A load takes half a second, which leaves time to see the controller initialised before its
    // first video is ready.
    ServiceSettings::Get().adLoadSeconds = 0.5f;
    AdController* ads = AdController::Instance();
    run(0.2f);
    ASSERT_EQ(ads->PackageCalls().inits.size(), 1u);
    EXPECT_TRUE(ads->PackageCalls().inits[0].second);  // no consent: non-personalised
    run(0.6f);
    EXPECT_TRUE(ads->RewardedVideoAvailable);
    EXPECT_EQ(ads->PackageCalls().loads, 1);

    ads->OnRewardedVideoFailedEvent("", "no fill");
    EXPECT_FALSE(ads->RewardedVideoAvailable);
    // The two runs bracket the retry: nothing at 0.9 s after the failure, a new request by 1.1 s.
    // An expired video is no failure and is replaced without any wait.
    run(0.9f);
    EXPECT_EQ(ads->PackageCalls().loads, 1);
    run(0.2f);
    EXPECT_EQ(ads->PackageCalls().loads, 2);  // one second later
    ads->OnRewardedVideoExpiredEvent("");
    EXPECT_EQ(ads->PackageCalls().loads, 3);  // at once

    // Failures in a row wait longer each time, up to a minute; a load starts it again at one.
    run(0.6f);
    // This successful load also sets the delay back to one second. The failure above had already
    // used that step, so without the reset the first wait measured below would be 2.
    ASSERT_TRUE(ads->RewardedVideoAvailable);
    ServiceSettings::Get().adFailRate = 1;
    ServiceSettings::Get().adLoadSeconds = 0;
    // Steps single frames until the request count rises and returns the time that took. The 100 s
    // limit lies above the longest expected wait, so a retry that never comes fails the check
    // instead of hanging.
    auto untilNextRequest = [&] {
        const int loads = ads->PackageCalls().loads;
        float waited = 0;
        while (ads->PackageCalls().loads == loads && waited < 100) {
            run(1.0f / 60.0f);
            waited += 1.0f / 60.0f;
        }
        return waited;
    };
    // With every load failing at once, each request starts the next wait. The delay doubles from 1
    // to 32; the next would be 64 and is held at 60. The tolerance of 0.05 s is three frames.
    ads->LoadRewardedVideo();
    for (float wait : {1, 2, 4, 8, 16, 32, 60, 60}) EXPECT_NEAR(untilNextRequest(), wait, 0.05f);
    ads->OnRewardedVideoLoadedEvent("");
    EXPECT_EQ(ads->RetryDelay(), 1);
}

TEST_F(BridgeTest, APackageRewardCountsOnceForTheShowThatAskedForIt) {
    ServiceSettings::Get().adLoadSeconds = 0.1f;
    // The video far outlasts the test, so each reward here comes from a call made by the test and
    // not from the host.
    ServiceSettings::Get().videoSeconds = 10;
    AdController* ads = AdController::Instance();
    run(0.5f);
    std::vector<int> rewarded;
    ads->onCarReward = [&rewarded](int car) { rewarded.push_back(car); };
    ads->RewardType = "CarReward";
    ads->CarId = 4;
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);  // no show: nothing
    EXPECT_TRUE(rewarded.empty());
    ASSERT_TRUE(ads->RewardedVideoAvailable);
    ads->ShowRewardedVideo();
    // The car is fixed when the show starts; reading CarId when the reward arrives would give 9.
    ads->CarId = 9;  // the garage moved on meanwhile: the reward is still for car 4
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);  // duplicate: nothing
    EXPECT_EQ(rewarded, std::vector<int>{4});
    // Closing ends the show, so a later reward has nothing to belong to, just as before the first
    // show.
    host->CloseVideo();
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);  // after the close: nothing
    EXPECT_EQ(rewarded, std::vector<int>{4});
}

TEST_F(BridgeTest, PersonalisedAdsInitialiseOncePerAdUnit) {
    // Consent and ad units are set before the frames in which the controller initialises. The
    // second value of each entry is the non-personalised flag, false here because consent is
    // stored.
    store->setInt(StoreKey::isPersonalizedContentallowed, 1);
    ServiceSettings::Get().bannerAdUnit = "b";
    ServiceSettings::Get().interstitialAdUnit = "i";
    ServiceSettings::Get().rewardedVideoAdUnit = "r";
    AdController* ads = AdController::Instance();
    run(0.1f);
    const auto& inits = ads->PackageCalls().inits;
    ASSERT_EQ(inits.size(), 3u);
    // The order is part of the check: banner, interstitial, then rewarded video.
    EXPECT_EQ(inits[0].first, "b");
    EXPECT_EQ(inits[1].first, "i");
    EXPECT_EQ(inits[2].first, "r");
    EXPECT_FALSE(inits[0].second);
}

TEST_F(BridgeTest, AVideoFromThePackageRewardsOnlyWhenWatched) {
    ServiceSettings::Get().adLoadSeconds = 0.1f;
    AdController* ads = AdController::Instance();
    run(0.5f);
    ASSERT_TRUE(ads->RewardedVideoAvailable);
    int rewards = 0;
    ads->onCarReward = [&rewards](int) { ++rewards; };
    ads->RewardType = "CarReward";
    ads->ShowRewardedVideo();
    // A video is used up as soon as it is shown, whether or not it is watched to the end.
    EXPECT_FALSE(ads->RewardedVideoAvailable);
    host->CloseVideo();
    EXPECT_EQ(rewards, 0);
    // After the early close another video has to load, which takes 0.1 s; only then can the second
    // show start. That one is left to run past its full second and pays once.
    run(0.5f);
    ads->ShowRewardedVideo();
    run(1.2f);
    EXPECT_EQ(rewards, 1);
}

TEST(ServiceSettingsTest, TheDataFoldersFileWinsOverTheDefaults) {
    ServiceSettings s;
    std::string error;
    // Members of desktopHost land directly in the flat settings object. The whole number 40 must
    // be stored as a double, or std::get would throw.
    EXPECT_TRUE(ServiceSettings::Apply(s, R"({"bannerAdUnit":"aa","desktopHost":{"videoSeconds":3,
        "online":false,"package":"UNION","consentRulesApply":false},
        "remoteConfig":{"int_ad_delay_and":40}})",
                                       &error))
        << error;
    EXPECT_EQ(s.bannerAdUnit, "aa");
    EXPECT_EQ(s.videoSeconds, 3);
    EXPECT_FALSE(s.online);
    EXPECT_EQ(s.package, "UNION");
    EXPECT_FALSE(s.consentRulesApply);
    EXPECT_EQ(std::get<double>(s.remoteConfig.at("int_ad_delay_and")), 40);
}

TEST(ServiceSettingsTest, BadSettingsKeepTheDefaultsAndSaySoInOneLine) {
    struct Case {
        const char* json;
        const char* says;  // part of the one line
    };
    // videoSeconds is a known setting, but only inside desktopHost, so at the top level it counts
    // as unknown. Nested members are named with their full path in the message.
    const Case cases[] = {
        {"{not json", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"videoSeconds":3})", "unknown member \"videoSeconds\""},
        {R"({"bannerAdUnit":12})", "\"bannerAdUnit\" should be text"},
        {R"({"desktopHost":{"online":"no"}})", "\"desktopHost.online\" should be true or false"},
        {R"({"desktopHost":{"adFailRate":"half"}})", "should be a number"},
        {R"({"desktopHost":[]})", "\"desktopHost\" should be an object"},
        {R"x({"storePage":"javascript:alert(1)"})x", "not an http or https address"},
        {R"({"makerPage":"file:///etc/passwd"})", "not an http or https address"},
        {R"({"remoteConfig":{"k":[1]}})", "\"remoteConfig.k\""},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh settings, so one bad value cannot hide another. Apply
        // returns false, and the members compared below, each spoiled by one of the cases, must
        // still equal the defaults.
        ServiceSettings s;
        const ServiceSettings defaults;
        std::string error;
        EXPECT_FALSE(ServiceSettings::Apply(s, c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(s.storePage, defaults.storePage) << c.json;
        EXPECT_EQ(s.makerPage, defaults.makerPage) << c.json;
        EXPECT_EQ(s.online, defaults.online) << c.json;
        EXPECT_EQ(s.bannerAdUnit, defaults.bannerAdUnit) << c.json;
    }
    // The good members of a file with a bad one still count.
    ServiceSettings s;
    // The error text is optional; the result alone tells the caller that some member was refused.
    EXPECT_FALSE(ServiceSettings::Apply(s, R"({"bannerAdUnit":"bb","colour":"red"})"));
    EXPECT_EQ(s.bannerAdUnit, "bb");
}

TEST(ServiceSettingsTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    for (const char* good : {"https://curbside.game", "http://example.com/a?b=c", "HTTPS://x.y"})
        EXPECT_TRUE(ServiceSettings::WebAddress(good)) << good;
    for (const char* bad :
         {"", "https://", "https:///etc", "ftp://x.y", "file:///etc/passwd", "javascript:alert(1)",
          "curbside.game", "https://a b", "https://a\nb", "https://x.y\"; rm -rf /", " https://x"})
        EXPECT_FALSE(ServiceSettings::WebAddress(bad)) << bad;
}

TEST(AttemptReportTest, OneJsonLinePerAttempt) {
    // The values are level, outcome, stars, cash, time, passengers served and passengers in all.
    // The time is rounded to two decimals, 31.256 to 31.26, and the text comparison also fixes the
    // order of the members.
    AttemptResult r{12, "wrecked", 0, 40, 31.256f, 2, 4};
    EXPECT_EQ(
        AttemptReport::ToJson(r),
        R"({"level":12,"outcome":"wrecked","stars":0,"cash":40,"time":31.26,"passengers":2,"of":4})");
    TempDir dir;
    const std::string path = (dir.path() / "report.jsonl").string();
    // Write adds one line per call between Open and Close, so the two attempts must give two
    // lines.
    ASSERT_TRUE(AttemptReport::Open(path));
    AttemptReport::Write(r);
    r.outcome = "passed";
    AttemptReport::Write(r);
    AttemptReport::Close();
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) ++lines;
    EXPECT_EQ(lines, 2);
    std::string error;
    // Open does not create missing folders. After the failure reporting stays off, and the error
    // says why.
    EXPECT_FALSE(AttemptReport::Open((dir.path() / "no" / "such" / "r.jsonl").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AttemptReport::Enabled());
}

}  // namespace
