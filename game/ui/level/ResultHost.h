#pragma once
// What the result panel asks of the host around the game: analytics events, the interstitial
// and rewarded videos, whether videos are offered at all (the package type) and the network.
// The services implement it; the scene builder hands the panel its host.
#include <string>

class ResultHost {
  public:
    virtual void analyticsEvent(const std::string& name) = 0;
    virtual void callInterstitialAd() = 0;
    virtual bool videosOffered() = 0;
    // A rewarded video of type index 0 ("resurgence") or 1 ("cashX3").
    virtual void callRewardedVideo(int type) = 0;
    virtual bool networkReachable() = 0;

  protected:
    ~ResultHost() = default;
};
