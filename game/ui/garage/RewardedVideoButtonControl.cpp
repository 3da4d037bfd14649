/*
 * Reads the cash and the video's availability each frame to choose the button's look, and pays the
 * reward when the host answers. A press only sends the request; the money comes later through
 * GiveMoney, or through ReceiveShopReward, which pays even when no button exists.
 */
#include "game/ui/garage/RewardedVideoButtonControl.h"

#include <algorithm>

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "game/control/GameSounds.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/ui/garage/GarageServices.h"

namespace {

bool videoAvailable() {
    const GarageServices* gs = GarageServices::Current();
    return gs && gs->RewardedVideoAvailable();
}

void addCash(int amount) {
    eng::Store& s = eng::store();
    // The sum is made in 64 bits so that it cannot overflow, and is held between 0 and kCashMax
    // before it is narrowed again.
    const int64_t cash = int64_t{s.getInt(StoreKey::Cash)} + amount;
    s.setInt(StoreKey::Cash,
             static_cast<int32_t>(std::clamp<int64_t>(cash, 0, GarageLayout::kCashMax)));
}

}  // namespace

void RewardedVideoButtonControl::awake() {
    Instance = this;
}

void RewardedVideoButtonControl::onDestroy() {
    // Cleared only while it still points here, so that a newer button that has already registered
    // itself is not lost.
    if (Instance == this) Instance = nullptr;
}

void RewardedVideoButtonControl::onEnable() {
    GarageRewardButton::onEnable();
    hasRewardedVideo = videoAvailable();
}

void RewardedVideoButtonControl::update() {
    // Here hasCash does not mean that a price can be paid: it marks a player rich enough not to be
    // called. With a video ready, 999 cash starts the pulse and 1000 does not.
    hasCash = eng::store().getInt(StoreKey::Cash) >= kRichCash;
    hasRewardedVideo = videoAvailable();
    if (stopClickActivity)
        setOverlay(kDimmed);
    else if (hasCash)
        setOverlay(0);
    if (hasRewardedVideo) {
        if (stopClickActivity) return;
        setOverlay(0);
        if (!hasCash && !animationSet) {
            animationSet = true;
            buildIdleAnimation();
        }
        return;
    }
    if (stopClickActivity) return;
    if (animationSet) {
        animationSet = false;
        killIdleAnimation();
        setScale(InitialScale);
    }
    setOverlay(kDimmed);
}

void RewardedVideoButtonControl::OnButtonPressed() {
    if (stopClickActivity) return;
    if (GarageServices* gs = GarageServices::Current()) gs->RequestCashVideo();
}

void RewardedVideoButtonControl::GiveMoney() {
    // The cash is added before the returns below, so a missing template or transform costs only
    // the burst and not the reward.
    addCash(kReward);
    GameSounds::Play("RewardedButton", 0.5f);
    eng::GameObject* tpl = MoneyParticle.get();
    auto* rt = gameObject().getComponent<eng::ui::RectTransform>();
    if (!tpl || !rt) return;
    const eng::Vec2 at = rt->worldPosition();
    eng::GameObject* burst = gameObject().world().instantiate(*tpl, eng::Vec3{at.x, at.y, 0}, 0);
    if (!burst) return;
    if (auto* ps = burst->getComponent<eng::ParticleSystem>()) ps->sortingOrder = kParticleOrder;
    burst->setActive(true);
}

void RewardedVideoButtonControl::ReceiveShopReward() {
    if (Instance) {
        Instance->GiveMoney();
        return;
    }
    addCash(kReward);
}

void RewardedVideoButtonControl::remapRefs(eng::Remapper& r) {
    GarageRewardButton::remapRefs(r);
    r(MoneyParticle);
}
