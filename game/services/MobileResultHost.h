#pragma once
// The result panel's host calls made through the device bridge: analytics and interstitials by
// MobileUtil, rewarded videos by MobileController.
#include <string>

#include "game/ui/level/ResultHost.h"

class MobileResultHost final : public ResultHost {
  public:
    // The one instance, for the scene builder to hand to the panel.
    static MobileResultHost& Get();

    void analyticsEvent(const std::string& name) override;
    void callInterstitialAd() override;
    bool videosOffered() override;
    void callRewardedVideo(int type) override;
    bool networkReachable() override;
};
