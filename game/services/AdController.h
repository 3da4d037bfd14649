#pragma once
// The advertising package's route for rewarded videos: initialised on the first frame, keeps one
// video loaded and shows it on request. A failed load is asked again after a delay that doubles
// from one second up to a minute. Only the garage's video cars use it ("CarReward"); a reward
// counts once, for the show that asked for it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/menus/CanvasSplash.h"
#include "game/util/Singleton.h"

class AdController : public Singleton<AdController> {
  public:
    bool RewardedVideoAvailable = false;
    std::optional<std::string> RewardType;  // null until first set; never cleared
    int CarId = 0;
    std::string bannerAdUnit, interstitialAdUnit, rewardedVideoAdUnit;
    // The start-up splash has been shown in this process.
    static inline bool& isGameLoaded = CanvasSplash::isGameLoaded;
    static constexpr float kFirstRetry = 1;
    static constexpr float kLongestRetry = 60;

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

    // A video shown and its reward not yet come: the next reward event is for it.
    bool RewardPending() const { return pending_.has_value(); }
    // Seconds before the next request after the failures so far.
    float RetryDelay() const;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

  protected:
    void onAwake() override;

  private:
    Calls calls_;
    float loadingLeft_ = -1;  // desktop package: seconds until the requested video arrives
    int failures_ = 0;        // loads failed in a row
    struct Pending {
        std::string type;
        int carId = 0;
    };
    std::optional<Pending> pending_;  // the show whose reward may still come
    int verified_ = 0;
    void retryLater();
};
