/*
 * Connects the garage with the ads controller and the device bridge in both directions. Requests
 * go out through the overridden methods, while rewards return through the two callbacks set by
 * Install, which must run before a video is asked for.
 */
#include "game/services/GarageServiceLink.h"

#include "game/services/AdController.h"
#include "game/services/MobileController.h"
#include "game/services/MobileUtil.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/garage/RewardedVideoButtonControl.h"

namespace {
// The cash video among the host's reward types ("shop").
constexpr int kShopVideo = 2;
}  // namespace

void GarageServiceLink::Install() {
    static GarageServiceLink link;
    // The link is a static local, so the pointer stays valid across scene loads.
    GarageServices::SetCurrent(&link);
    // The ads controller starts loading its first video on its first frame.
    AdController::Instance()->onCarReward = [](int carId) {
        GarageControl::ReceiveCarReward(carId);
    };
    MobileController::ShopReward = [] { RewardedVideoButtonControl::ReceiveShopReward(); };
}

bool GarageServiceLink::RewardedVideoAvailable() const {
    return AdController::HasInstance() && AdController::Instance()->RewardedVideoAvailable;
}

void GarageServiceLink::ShowCarRewardVideo(int carId) {
    AdController* ads = AdController::Instance();
    // The kind and the car are set first, as ShowRewardedVideo takes no arguments.
    ads->RewardType = "CarReward";
    ads->CarId = carId;
    ads->ShowRewardedVideo();
}

bool GarageServiceLink::CashVideoOffered() const {
    return MobileUtil::Instance()->packageType == PackageType::AD;
}

void GarageServiceLink::RequestCashVideo() {
    if (MobileController* mc = MobileController::Instance()) mc->CallVedioRewardAd(kShopVideo);
}

void GarageServiceLink::AnalyticsEvent(std::string_view name) {
    MobileUtil::Instance()->AnalyticsEvent(name);
}
