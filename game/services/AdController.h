#pragma once
// The advertising package's route for rewarded videos: initialised on the first frame, keeps one
// video loaded (retrying failures after a second, without limit) and shows it on request. Only
// the garage's video cars use it ("CarReward").
#include <functional>
#include <optional>
#include <string>

#include "game/util/Singleton.h"

class AdController : public Singleton<AdController> {
  public:
    bool RewardedVideoAvailable = false;
    std::optional<std::string> RewardType;  // null until first set; never cleared
    int CarId = 0;
    std::string bannerAdUnit, interstitialAdUnit, rewardedVideoAdUnit;
    static inline bool isGameLoaded = false;

    // Where a "CarReward" goes (the garage sets it); called with CarId.
    std::function<void(int)> onCarReward;

    void ShowRewardedVideo();
    void LoadRewardedVideo();
    void InitAds(bool consentStatus);

    // Package events.
    void OnSdkInitializedEvent(const std::string& adUnitId);
    void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoShownEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoExpiredEvent(const std::string& adUnitId);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount);
    void OnGDPRVerifiedEvent(bool status);

    // What the package was asked, for tests: SDK initialisations (ad unit, non-personalised),
    // video requests, consent grants (true) and revocations (false).
    struct Calls {
        std::vector<std::pair<std::string, bool>> inits;
        int loads = 0;
        int shows = 0;
        std::vector<bool> consent;
    };
    const Calls& PackageCalls() const { return calls_; }

    void start() override;
    void update() override;

  protected:
    void onAwake() override;

  private:
    Calls calls_;
    float loadingLeft_ = -1;  // desktop package: seconds until the requested video arrives
    float retryLeft_ = -1;    // seconds until the next request after a failure
};
