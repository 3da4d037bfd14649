#pragma once
// What the garage needs of the outside services, owned here so that the screen does not depend
// on them: the advertising package's rewarded video for the video cars, the host's cash video
// and the analytics events. The services implement it and the scene wires it; without one the
// garage offers no videos and sends no events.
#include <string_view>

class GarageServices {
  public:
    virtual ~GarageServices() = default;

    // A rewarded video of the advertising package is loaded and may be shown.
    virtual bool RewardedVideoAvailable() const = 0;
    // Shows it as one of the videos that unlock video car `carId` ("CarReward").
    virtual void ShowCarRewardVideo(int carId) = 0;
    // The host offers its cash video (the AD package).
    virtual bool CashVideoOffered() const = 0;
    // Asks the host for the cash video ("shop"); its reward comes back through the cash-video
    // button's GiveMoney.
    virtual void RequestCashVideo() = 0;
    virtual void AnalyticsEvent(std::string_view name) = 0;

    // The services in use; null when none are wired.
    static GarageServices* Current();
    static void SetCurrent(GarageServices* services);
};
