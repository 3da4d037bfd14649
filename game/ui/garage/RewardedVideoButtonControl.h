#pragma once
// The garage's cash-video button: asks the host for a rewarded video and, when the reward comes
// back, adds 100 cash with a burst of money.
#include "engine/core/GameObject.h"
#include "game/ui/garage/GarageRewardButton.h"

class RewardedVideoButtonControl
    : public eng::Cloneable<RewardedVideoButtonControl, GarageRewardButton> {
  public:
    static inline eng::Ref<RewardedVideoButtonControl> Instance;

    bool hasRewardedVideo = false;
    eng::Ref<eng::GameObject> MoneyParticle;

    static constexpr int kReward = 100;
    // At this much cash the button stops pulsing to call for attention.
    static constexpr int kRichCash = 1000;
    static constexpr int kParticleOrder = 21;
    static constexpr std::string_view kAnimation = "RVBAnimation";

    void OnButtonPressed() override;
    // The host's "shop" reward.
    void GiveMoney();
    // The reward, whether the button exists or not (the host may answer after the scene left).
    static void ReceiveShopReward();

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;

  protected:
    std::string_view animationName() const override { return kAnimation; }
    bool usable() const override { return hasRewardedVideo && !stopClickActivity; }
};
