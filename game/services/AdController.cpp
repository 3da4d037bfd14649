/*
 * Runs rewarded videos as a cycle of request, countdown, result and show, with DesktopHost as the
 * player. start() leads through a scheduled initialisation to the first load request; update()
 * counts a request down and reports it as loaded or failed. A failure schedules another request,
 * while a show claims its reward, asks for the next video and hands DesktopHost a callback. That
 * callback delivers the reward before the close, an order the pending claim depends on.
 */
#include "game/services/AdController.h"

#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/services/DesktopHost.h"
#include "game/services/GDPRConsentManager.h"
#include "game/services/ServiceSettings.h"

void AdController::onAwake() {
    const ServiceSettings& s = ServiceSettings::Get();
    bannerAdUnit = s.bannerAdUnit;
    interstitialAdUnit = s.interstitialAdUnit;
    rewardedVideoAdUnit = s.rewardedVideoAdUnit;
    // Consent may be answered during play (the window opens over a level).
    calls_.consent.reserve(64);
}

void AdController::onEnable() {
    eng::Ref<AdController> self(this);
    // The returned id is kept so onDisable can take this listener off again; zero means none is
    // registered. The Ref makes a late call do nothing once the controller is gone.
    verified_ = GDPRConsentManager::OnGDPRVerified.add([self](bool status) {
        if (self) self->OnGDPRVerifiedEvent(status);
    });
}

void AdController::onDisable() {
    if (verified_) GDPRConsentManager::OnGDPRVerified.remove(verified_);
    verified_ = 0;
}

void AdController::start() {
    // No stored answer reads as 0, so consent counts as refused until given.
    InitAds(eng::store().getInt(StoreKey::isPersonalizedContentallowed, 0) != 0);
}

void AdController::InitAds(bool consentStatus) {
    if (consentStatus) {
        calls_.inits.emplace_back(bannerAdUnit, false);
        calls_.inits.emplace_back(interstitialAdUnit, false);
        calls_.inits.emplace_back(rewardedVideoAdUnit, false);
    } else {
        // One set-up with the partner network asked for non-personalised ads ("npa" = "1").
        calls_.inits.emplace_back(bannerAdUnit, true);
    }
    // The desktop package is ready on the next frame.
    eng::invoke(
        this, [this] { OnSdkInitializedEvent(bannerAdUnit); }, 0);
}

void AdController::OnGDPRVerifiedEvent(bool status) {
    calls_.consent.push_back(status);
}

void AdController::OnSdkInitializedEvent(const std::string&) {
    eng::invoke(
        this, [this] { LoadRewardedVideo(); }, 0.1f);
    GDPRConsentManager::Instance()->OnSdkInitialized();
}

float AdController::RetryDelay() const {
    // The first failure waits 1 second, the second 2, the third 4; the sixth waits 32 and the
    // seventh reaches 64, which is cut to 60. The loop stops at the limit, so a long run of
    // failures cannot overflow the delay.
    float delay = kFirstRetry;
    for (int i = 1; i < failures_ && delay < kLongestRetry; ++i) delay *= 2;
    return delay < kLongestRetry ? delay : kLongestRetry;
}

void AdController::retryLater() {
    ++failures_;
    eng::invoke(
        this, [this] { LoadRewardedVideo(); }, RetryDelay());
}

void AdController::LoadRewardedVideo() {
    ++calls_.loads;
    // A request made while another is counting down restarts the countdown rather than queueing a
    // second one.
    loadingLeft_ = ServiceSettings::Get().adLoadSeconds;
}

void AdController::update() {
    if (loadingLeft_ < 0) return;
    loadingLeft_ -= eng::world().clock().deltaTime;
    if (loadingLeft_ >= 0) return;
    loadingLeft_ = -1;
    const float failRate = ServiceSettings::Get().adFailRate;
    // Draw only when failures are wanted, so an ordinary run's random sequence stays the same.
    if (failRate > 0 && eng::rand(0.0f, 1.0f) < failRate)
        OnRewardedVideoFailedEvent(rewardedVideoAdUnit, "no fill");
    else
        OnRewardedVideoLoadedEvent(rewardedVideoAdUnit);
}

void AdController::OnRewardedVideoLoadedEvent(const std::string&) {
    RewardedVideoAvailable = true;
    failures_ = 0;
}

void AdController::OnRewardedVideoFailedEvent(const std::string&, const std::string&) {
    RewardedVideoAvailable = false;
    retryLater();
}

void AdController::OnRewardedVideoShownEvent(const std::string&) {
    RewardedVideoAvailable = false;
    LoadRewardedVideo();
}

void AdController::OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string&) {
    RewardedVideoAvailable = false;
    pending_.reset();  // nothing was watched
    eng::invoke(
        this, [this] { LoadRewardedVideo(); }, kFirstRetry);
}

void AdController::OnRewardedVideoExpiredEvent(const std::string&) {
    RewardedVideoAvailable = false;
    LoadRewardedVideo();
}

void AdController::OnRewardedVideoClosedEvent(const std::string&) {
    RewardedVideoAvailable = false;
    // A reward comes before its video closes; one arriving later belongs to no show.
    pending_.reset();
    // Replaces the request made when the show began, since availability was just dropped.
    LoadRewardedVideo();
}

void AdController::OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&,
                                                      float) {
    // Only the show that asked gets a reward, and only once.
    if (!pending_) return;
    // Copied and cleared before the callback runs, so a repeated reward event finds nothing and a
    // show started from the callback keeps its own claim.
    const Pending show = *pending_;
    pending_.reset();
    if (show.type == "CarReward") {
        if (onCarReward) onCarReward(show.carId);
        GameData().SaveTodayAdVedio();
    }
}

void AdController::ShowRewardedVideo() {
    if (!RewardedVideoAvailable) return;
    ++calls_.shows;
    if (RewardType) pending_ = Pending{*RewardType, CarId};
    eng::Ref<AdController> self(this);
    const std::string unit = rewardedVideoAdUnit;
    // Clears availability before playback, so a second press returns at the check above until
    // another video has loaded.
    OnRewardedVideoShownEvent(unit);
    DesktopHost::Get().PlayVideo([self, unit](bool watched) {
        if (!self) return;
        if (watched) self->OnRewardedVideoReceivedRewardEvent(unit, "reward", 1);
        self->OnRewardedVideoClosedEvent(unit);
    });
}
