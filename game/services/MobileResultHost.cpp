/*
 * Passes the result panel's host calls to MobileUtil and MobileController, holding no state.
 */
#include "game/services/MobileResultHost.h"

#include "game/services/MobileController.h"
#include "game/services/MobileUtil.h"

MobileResultHost& MobileResultHost::Get() {
    static MobileResultHost host;
    return host;
}

void MobileResultHost::analyticsEvent(const std::string& name) {
    MobileUtil::Instance()->AnalyticsEvent(name);
}

void MobileResultHost::callInterstitialAd() {
    MobileUtil::Instance()->CallInterstialAD();
}

bool MobileResultHost::videosOffered() {
    return MobileUtil::Instance()->packageType == PackageType::AD;
}

void MobileResultHost::callRewardedVideo(int type) {
    // The type is an index into vedioRewardType, 1 being "cashX3"; the controller ignores one out
    // of range.
    MobileController::Instance()->CallVedioRewardAd(type);
}

bool MobileResultHost::networkReachable() {
    return MobileUtil::NetworkReachable();
}
