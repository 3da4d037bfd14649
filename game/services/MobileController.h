#pragma once
// The device bridge's entry object: asks the host for the package type and channel at each game
// scene creation, receives the host's callbacks (messages to the object named
// "MobileController"), forwards the back key and keeps the type of the last host video asked for.
// A host reward is granted once, to the request that asked for it: a reward with no open request,
// a second one for the same request, or a revival or triple cash for a level already left gives
// nothing. The banner is scheduled once per run, however often the host answers.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/util/AutoSingleton.h"

class LevelControl;
class GameOverPanelControl;

class MobileController : public AutoSingleton<MobileController> {
  public:
    std::array<std::string, 3> vedioRewardType{"resurgence", "cashX3", "shop"};
    std::optional<std::string> vedioRewardTypeCurrent;  // null until a host video is asked for
    // The garage's cash-video reward (its GiveMoney); set by the garage's button while it exists.
    static inline std::function<void()> ShopReward;

    // Called by the game scene at creation.
    void AwakeFun();
    // A host rewarded video of type index 0 ("resurgence"), 1 ("cashX3") or 2 ("shop").
    void CallVedioRewardAd(int vedioRewardType);
    void ShowBannerAD();

    // Host callbacks.
    void CallBackPackageType(const std::string& arg);
    void CallBackChannelID(const std::string& arg);
    void CallBackVedioRewardAd(const std::string& callBackArg);
    void CallBackSplashAd(const std::string& arg);
    void CallBackBannerAd(const std::string& arg);
    void CallBackInterstialAd(const std::string& arg);

    // A host message by method name; false for a name it does not know.
    bool OnHostMessage(std::string_view method, const std::string& arg);
    // Delivers a host message to the object named "MobileController" (made when missing).
    static bool SendMessage(std::string_view method, const std::string& arg);

    // A host video was asked for and its reward has not come yet.
    bool RewardPending() const { return pending_.has_value(); }
    bool BannerScheduled() const { return bannerScheduled_; }

    void update() override;

  private:
    struct Request {
        std::string type;
        // What the reward is for: the level's controller (revival) or its result panel (triple
        // cash) at the time of asking; a reward after they are gone finds nothing.
        eng::Ref<LevelControl> level;
        eng::Ref<GameOverPanelControl> panel;
    };
    std::optional<Request> pending_;
    bool bannerScheduled_ = false;
};
