#include "game/services/MobileUtil.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/services/AndroidPlatformUtil.h"
#include "game/services/ServiceSettings.h"

namespace {

void call(std::string_view method) {
    AndroidPlatformUtil::Get().CallAndroidMethod(method);
}

}  // namespace

bool MobileUtil::NetworkReachable() {
    return ServiceSettings::Get().online;
}

bool MobileUtil::AdsReachable() const {
    return packageType == PackageType::AD && NetworkReachable();
}

void MobileUtil::CallPackageType() {
    call("CallPackageType");
}

void MobileUtil::CallChannelID() {
    call("CallChannelID");
}

void MobileUtil::CallVedioRewardAD() {
    if (AdsReachable()) call("CallVedioRewardAd");
}

void MobileUtil::CallSplashAD() {
    if (AdsReachable()) call("CallSplashAd");
}

void MobileUtil::CallSplashADOnce() {
    if (splashAsked_) return;
    splashAsked_ = true;
    CallSplashAD();
}

void MobileUtil::CallBannerAD() {
    if (AdsReachable()) call("CallBannerAd");
}

void MobileUtil::CallInterstialAD() {
    if (AdsReachable()) call("CallInterstialAd");
}

void MobileUtil::Call_BackPressed() {
    if (packageType != PackageType::WHITE) call("BackPressed");
}

void MobileUtil::AnalyticsInit() {
    // The service starts with the application key and the channel, then logs the player in; the
    // key itself stays out of every record. A later answer of the host changes the channel only.
    if (analyticsStarted_) return;
    analyticsStarted_ = true;
    appendAnalytics("");
}

void MobileUtil::AnalyticsEvent(std::string_view eventName) {
    if (!channelID) return;
    if (eng::store().getInt(StoreKey::toggleanalytics) != 0) return;
    events_.emplace_back(eventName);
    appendAnalytics(eventName);
}

void MobileUtil::appendAnalytics(std::string_view eventName) {
    const std::filesystem::path& folder = ServiceSettings::Get().dataFolder;
    if (folder.empty()) return;
    std::ofstream out(folder / "analytics.jsonl", std::ios::app);
    if (!out) return;
    nlohmann::json line;
    if (eventName.empty()) {
        line["login"] = {{"account", "desktop"}, {"gender", "male"}, {"age", "1"},
                         {"server", "1"},        {"level", 1},       {"role", "1"}};
    } else {
        line["event"] = std::string(eventName);
        line["params"] = nlohmann::json::object();
    }
    line["channel"] = channelID ? *channelID : std::string();
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}
