// The device bridge and the desktop host: package types, which host calls go out, rewards by
// video type, analytics before and after the channel, and the advertising package's reloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/data/AttemptReport.h"
#include "game/data/StoreKey.h"
#include "game/services/AdController.h"
#include "game/services/DesktopHost.h"
#include "game/services/MobileController.h"
#include "game/services/MobileUtil.h"
#include "game/services/ServiceSettings.h"
#include "tests/engine/store/TempDir.h"

namespace {

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = ServiceSettings::Get();
        ServiceSettings::Get() = ServiceSettings{};
        ServiceSettings::Get().videoSeconds = 1;
        host = &DesktopHost::Get();
        bridge = MobileController::Instance();
        MobileController::ShopReward = [this] { ++shopRewards; };
    }
    void TearDown() override {
        MobileController::ShopReward = nullptr;
        world.reset();
        ServiceSettings::Get() = saved;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            world->tick(1.0f / 60.0f);
            eng::Input::endFrame();
        }
    }
    int calls(std::string_view method) const {
        return static_cast<int>(std::count(host->Calls().begin(), host->Calls().end(), method));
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
    const Case cases[] = {
        {"AD", PackageType::AD, true, true},         {"UNION", PackageType::UNION, false, true},
        {"WHITE", PackageType::WHITE, false, false}, {"", PackageType::WHITE, false, false},
        {"ad", PackageType::WHITE, false, false},
    };
    for (const Case& c : cases) {
        ServiceSettings::Get().package = c.answer;
        bridge->AwakeFun();
        run(0.1f);
        EXPECT_EQ(MobileUtil::Instance()->packageType, c.type) << c.answer;
        const int videosBefore = calls("CallVedioRewardAd");
        const int backBefore = calls("BackPressed");
        bridge->CallVedioRewardAd(2);
        eng::Input::keyDown(eng::Key::Back);
        run(1.0f / 60.0f);
        eng::Input::keyUp(eng::Key::Back);
        run(1.3f);
        EXPECT_EQ(calls("CallVedioRewardAd") - videosBefore, c.videos ? 1 : 0) << c.answer;
        EXPECT_EQ(calls("BackPressed") - backBefore, c.backKey ? 1 : 0) << c.answer;
    }
    EXPECT_EQ(shopRewards, 1);  // only the AD package's video came back
}

TEST_F(BridgeTest, BeforeTheHostAnswersVideosMayBeAskedForButNotOffline) {
    bridge->CallVedioRewardAd(2);
    EXPECT_TRUE(host->VideoPlaying());
    run(1.2f);
    EXPECT_EQ(shopRewards, 1);
    ServiceSettings::Get().online = false;
    bridge->CallVedioRewardAd(2);
    EXPECT_FALSE(host->VideoPlaying());
    run(1.2f);
    EXPECT_EQ(shopRewards, 1);
}

TEST_F(BridgeTest, RewardsGoByTheLastTypeAskedFor) {
    bridge->CallBackVedioRewardAd("");  // before any request: nothing
    EXPECT_EQ(shopRewards, 0);
    bridge->CallVedioRewardAd(2);
    bridge->CallBackVedioRewardAd("");
    bridge->CallBackVedioRewardAd("");  // twice after one request: twice
    EXPECT_EQ(shopRewards, 2);
    EXPECT_EQ(store->getInt(StoreKey::TodayAdVedio), 2);
    bridge->CallVedioRewardAd(7);  // no such type: the last one stays
    EXPECT_EQ(bridge->vedioRewardTypeCurrent.value_or(""), "shop");
    // A revival or triple cash with no level or panel around is dropped, not a fault.
    bridge->CallVedioRewardAd(0);
    bridge->CallBackVedioRewardAd("");
    bridge->CallVedioRewardAd(1);
    bridge->CallBackVedioRewardAd("");
    EXPECT_EQ(shopRewards, 2);
}

TEST_F(BridgeTest, EventsBeforeTheChannelAreLostAndLaterOnesLandInTheDataFolder) {
    TempDir dir;
    ServiceSettings::Get().dataFolder = dir.path();
    MobileUtil* util = MobileUtil::Instance();
    util->AnalyticsEvent("Early");
    EXPECT_TRUE(util->RecordedEvents().empty());
    bridge->AwakeFun();
    run(0.1f);
    EXPECT_TRUE(util->AnalyticsStarted());
    EXPECT_EQ(util->channelID.value_or(""), "desktop");
    util->AnalyticsEvent("Level_1");
    EXPECT_EQ(util->RecordedEvents(), (std::vector<std::string>{"CallBackSplashAD", "Level_1"}));
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"event\":\"Level_1\""), std::string::npos);
    EXPECT_EQ(all.find("Early"), std::string::npos);
}

TEST_F(BridgeTest, EachPackageAnswerAddsABannerEveryThirtySeconds) {
    bridge->AwakeFun();
    run(0.1f);
    bridge->AwakeFun();  // the next scene asks again
    run(61);
    EXPECT_EQ(calls("CallBannerAd"), 4);
    EXPECT_EQ(calls("CallSplashAd"), 2);
}

TEST_F(BridgeTest, TheAdPackageKeepsAVideoLoadedAndRetriesFailures) {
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
    run(0.9f);
    EXPECT_EQ(ads->PackageCalls().loads, 1);
    run(0.2f);
    EXPECT_EQ(ads->PackageCalls().loads, 2);  // one second later
    ads->OnRewardedVideoExpiredEvent("");
    EXPECT_EQ(ads->PackageCalls().loads, 3);  // at once

    int rewards = 0;
    ads->onCarReward = [&rewards](int) { ++rewards; };
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);  // no garage request yet
    EXPECT_EQ(rewards, 0);
    ads->RewardType = "CarReward";
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);
    ads->OnRewardedVideoReceivedRewardEvent("", "", 1);
    EXPECT_EQ(rewards, 2);
}

TEST_F(BridgeTest, PersonalisedAdsInitialiseOncePerAdUnit) {
    store->setInt(StoreKey::isPersonalizedContentallowed, 1);
    ServiceSettings::Get().bannerAdUnit = "b";
    ServiceSettings::Get().interstitialAdUnit = "i";
    ServiceSettings::Get().rewardedVideoAdUnit = "r";
    AdController* ads = AdController::Instance();
    run(0.1f);
    const auto& inits = ads->PackageCalls().inits;
    ASSERT_EQ(inits.size(), 3u);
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
    EXPECT_FALSE(ads->RewardedVideoAvailable);
    host->CloseVideo();
    EXPECT_EQ(rewards, 0);
    run(0.5f);
    ads->ShowRewardedVideo();
    run(1.2f);
    EXPECT_EQ(rewards, 1);
}

TEST(ServiceSettingsTest, TheDataFoldersFileWinsAndBrokenTextIsRefused) {
    ServiceSettings s;
    EXPECT_TRUE(ServiceSettings::Apply(s, R"({"bannerAdUnit":"aa","desktopHost":{"videoSeconds":3,
        "online":false,"package":"UNION"}})"));
    EXPECT_EQ(s.bannerAdUnit, "aa");
    EXPECT_EQ(s.videoSeconds, 3);
    EXPECT_FALSE(s.online);
    EXPECT_EQ(s.package, "UNION");
    EXPECT_TRUE(ServiceSettings::Apply(s, R"({"bannerAdUnit":"bb","videoSeconds":"x"})"));
    EXPECT_EQ(s.bannerAdUnit, "bb");
    EXPECT_EQ(s.videoSeconds, 3);  // a value of the wrong kind is left alone
    EXPECT_FALSE(ServiceSettings::Apply(s, "[1,2]"));
    EXPECT_FALSE(ServiceSettings::Apply(s, "{not json"));
    EXPECT_EQ(s.bannerAdUnit, "bb");
}

TEST(AttemptReportTest, OneJsonLinePerAttempt) {
    AttemptResult r{12, "wrecked", 0, 40, 31.256f, 2, 4};
    EXPECT_EQ(
        AttemptReport::ToJson(r),
        R"({"level":12,"outcome":"wrecked","stars":0,"cash":40,"time":31.26,"passengers":2,"of":4})");
    TempDir dir;
    const std::string path = (dir.path() / "report.jsonl").string();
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
    EXPECT_FALSE(AttemptReport::Open((dir.path() / "no" / "such" / "r.jsonl").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AttemptReport::Enabled());
}

}  // namespace
