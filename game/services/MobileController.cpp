/*
 * Carries requests to the host through MobileUtil and turns the host's named messages into game
 * effects. SendMessage finds the controller, and OnHostMessage picks the callback by method name.
 * A rewarded video is remembered in pending_ when asked for and used up by CallBackVedioRewardAd,
 * which checks that its level or panel is still the current one. The package type answer also
 * starts the splash and the banner's schedule.
 */
#include "game/services/MobileController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Scheduler.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/services/MobileUtil.h"
#include "game/traffic/LevelControl.h"
#include "game/ui/level/GameOverPanelControl.h"

void MobileController::AwakeFun() {
    MobileUtil* util = MobileUtil::Instance();
    util->CallPackageType();
    util->CallChannelID();
    gameObject().world().dontDestroyOnLoad(&gameObject());
}

void MobileController::CallVedioRewardAd(int type) {
    if (type < 0 || type >= static_cast<int>(vedioRewardType.size())) return;
    vedioRewardTypeCurrent = vedioRewardType[static_cast<size_t>(type)];
    MobileUtil* util = MobileUtil::Instance();
    // A request that cannot go out leaves nothing to wait for.
    if (!util->AdsReachable()) {
        // This also drops an earlier request still open, so a late reward for it gives nothing.
        pending_.reset();
        return;
    }
    // Recorded before the host is called, so that an answer arriving during the call already finds
    // its request.
    pending_ =
        Request{*vedioRewardTypeCurrent, LevelControl::Current, GameOverPanelControl::Instance};
    util->CallVedioRewardAD();
}

void MobileController::ShowBannerAD() {
    MobileUtil::Instance()->CallBannerAD();
}

void MobileController::CallBackPackageType(const std::string& arg) {
    MobileUtil* util = MobileUtil::Instance();
    // Must be set before the splash is asked for, since MobileUtil checks packageType before
    // calling the host.
    util->packageType = PackageTypeFromText(arg);
    // The splash and the banner's schedule belong to the run, not to each scene load's answer.
    util->CallSplashADOnce();
    if (bannerScheduled_) return;
    bannerScheduled_ = true;
    // First after 30 seconds, then every 30; each turn checks again whether ads are reachable.
    eng::invokeRepeating(
        this, [this] { ShowBannerAD(); }, 30, 30);
}

void MobileController::CallBackChannelID(const std::string& arg) {
    MobileUtil* util = MobileUtil::Instance();
    // Stored before AnalyticsInit, whose login record includes the channel.
    util->channelID = arg;
    util->AnalyticsInit();
}

void MobileController::CallBackVedioRewardAd(const std::string&) {
    if (!pending_) return;
    const Request request = std::move(*pending_);
    // Closed before anything is granted, so a repeated callback finds no request and a new one
    // made while granting is not wiped.
    pending_.reset();
    const std::string& kind = request.type;
    MobileUtil* util = MobileUtil::Instance();
    if (kind == vedioRewardType[0]) {
        LevelControl* level = request.level.get();
        // If the revival was asked for in one level and another is current now, the method returns
        // with no event and no count for the day.
        if (!level || level != LevelControl::Current.get()) return;
        level->GiveSecondChance();
        util->AnalyticsEvent("CallBackVedioRewardADResurgence");
    } else if (kind == vedioRewardType[1]) {
        GameOverPanelControl* panel = request.panel.get();
        if (!panel || panel != GameOverPanelControl::Instance.get()) return;
        panel->Give3XMoney();
        util->AnalyticsEvent("CallBackVedioRewardADX3Cash");
    } else if (kind == vedioRewardType[2]) {
        if (ShopReward) ShopReward();
        util->AnalyticsEvent("CallBackVedioRewardADX1Cash");
    } else {
        return;
    }
    // Reached only for a known kind that was not turned away above, so stale rewards do not count
    // as today's videos.
    GameData().SaveTodayAdVedio();
}

void MobileController::CallBackSplashAd(const std::string&) {
    MobileUtil::Instance()->AnalyticsEvent("CallBackSplashAD");
}

void MobileController::CallBackBannerAd(const std::string&) {
    MobileUtil::Instance()->AnalyticsEvent("CallBackBannerAD");
}

void MobileController::CallBackInterstialAd(const std::string&) {
    MobileUtil::Instance()->AnalyticsEvent("CallBackInterstialAD");
}

bool MobileController::OnHostMessage(std::string_view method, const std::string& arg) {
    if (method == "CallBackPackageType") {
        CallBackPackageType(arg);
    } else if (method == "CallBackChannelID") {
        CallBackChannelID(arg);
    } else if (method == "CallBackVedioRewardAd") {
        CallBackVedioRewardAd(arg);
    } else if (method == "CallBackSplashAd") {
        CallBackSplashAd(arg);
    } else if (method == "CallBackBannerAd") {
        CallBackBannerAd(arg);
    } else if (method == "CallBackInterstialAd") {
        CallBackInterstialAd(arg);
    } else {
        return false;
    }
    return true;
}

bool MobileController::SendMessage(std::string_view method, const std::string& arg) {
    MobileController* target = nullptr;
    if (eng::GameObject* o = eng::world().find("MobileController"))
        target = o->getComponent<MobileController>();
    // Used both when no object has that name and when the one found lacks this component.
    if (!target) target = Instance();
    return target && target->OnHostMessage(method, arg);
}

void MobileController::update() {
    if (eng::Input::keyPressed(eng::Key::Back)) MobileUtil::Instance()->Call_BackPressed();
}
