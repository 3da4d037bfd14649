#pragma once
// The device bridge's service: the package type and channel the host reports, which host calls
// may be made, and the channel analytics events.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/PackageType.h"
#include "game/util/AppendLog.h"
#include "game/util/RecentNames.h"
#include "game/util/Singleton.h"

class MobileUtil : public Singleton<MobileUtil> {
  public:
    PackageType packageType = PackageType::AD;
    std::optional<std::string> channelID;  // unknown until the host answers

    // Questions to the host.
    void CallPackageType();
    void CallChannelID();
    // Host videos and advertising: only with package type AD and network reachability.
    void CallVedioRewardAD();
    void CallSplashAD();
    // The splash ad, asked for on the first package answer of the run only.
    void CallSplashADOnce();
    void CallBannerAD();
    void CallInterstialAD();
    // The back key, forwarded unless the package is WHITE.
    void Call_BackPressed();

    // Channel analytics: started once the channel is known (the player logged in once per run);
    // events before that are lost, and none is sent while the player's analytics switch is off.
    void AnalyticsInit();
    void AnalyticsEvent(std::string_view eventName);

    // Host videos and advertising may be asked for now.
    bool AdsReachable() const;
    // Network reachability as the device reports it.
    static bool NetworkReachable();

    // The analytics events recorded since start (the last RecentNames::kCount), oldest first
    // (tests and the report read them).
    std::vector<std::string> RecordedEvents() const { return events_.list(); }
    bool AnalyticsStarted() const { return analyticsStarted_; }

  private:
    void appendAnalytics(std::string_view eventName);
    RecentNames events_;
    AppendLog analytics_{"analytics.jsonl"};
    std::string line_;  // the line being written, its room kept for the next
    bool analyticsStarted_ = false;
    bool splashAsked_ = false;
};
