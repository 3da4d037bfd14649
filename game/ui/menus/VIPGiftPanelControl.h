#pragma once
// The VIP gift: a panel that pops up for a VIP player back after 18 hours or more, and whose
// collect button pays the gift with a burst of money and a rising "+$250", then closes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class VIPGiftPanelControl : public eng::Cloneable<VIPGiftPanelControl> {
  public:
    static inline eng::Ref<VIPGiftPanelControl> Instance;

    eng::Ref<eng::GameObject> Panel;  // the card that pops in and out
    eng::Ref<eng::ui::Button> CollectButton;
    eng::Ref<eng::GameObject> MoneyParticle;  // burst template
    eng::Ref<eng::GameObject> MoneyText;      // template of the rising label

    static constexpr int kGift = 250;
    static constexpr float kShownScale = 0.909f;
    static constexpr int kParticleOrder = 23;
    static constexpr float kRise = 125;  // canvas units (1.25 world units)

    // Opens the panel (the 18-hour check of the device bookkeeping asks for it).
    void Open();
    void OnCollectButtonPressed();

    void onEnable() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    bool collected_ = false;
    float backdropAlpha_ = -1;  // the backdrop's own alpha, read when first shown
};
