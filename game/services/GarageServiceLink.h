#pragma once
// The garage's view of the services: the advertising package's rewarded videos for the video
// cars ("CarReward"), the host's cash video ("shop") and the analytics events; and the routes by
// which their rewards reach the garage. Installed by the game scene.
#include "game/ui/garage/GarageServices.h"

class GarageServiceLink : public GarageServices {
  public:
    // Makes the link current and routes the ads controller's car rewards and the host's shop
    // reward to the garage; safe to call at every scene build.
    static void Install();

    bool RewardedVideoAvailable() const override;
    void ShowCarRewardVideo(int carId) override;
    bool CashVideoOffered() const override;
    void RequestCashVideo() override;
    void AnalyticsEvent(std::string_view name) override;
};
