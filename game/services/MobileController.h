#pragma once
// The device bridge's entry object: asks the host for the package type and channel at each game
// scene creation, receives the host's callbacks (messages to the object named
// "MobileController"), forwards the back key and keeps the type of the last host video asked for.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/util/AutoSingleton.h"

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

    void update() override;
};
