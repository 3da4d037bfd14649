/*
 * Shows the gift card and pays it out once per opening. Enabling resets the collected flag, the
 * button and the backdrop, then pops the card in. Collecting pays into the store first, then plays
 * the effects, and a delayed call shrinks the card, fades the backdrop and switches the object
 * off, ready for the next Open.
 */
#include "game/ui/menus/VIPGiftPanelControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/control/GameSounds.h"
#include "game/control/HapticPulse.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/ui/text/LocalizedText.h"

void VIPGiftPanelControl::Open() {
    gameObject().setActive(true);
}

void VIPGiftPanelControl::onEnable() {
    collected_ = false;
    if (CollectButton) CollectButton->setInteractable(true);
    // The backdrop faded out as the panel last closed: back to its own alpha.
    if (auto* own = gameObject().getComponent<eng::ui::Image>()) {
        // A negative value means not read yet. The alpha is taken only once, because closing
        // leaves the image at 0 and a later reading would keep the backdrop invisible.
        if (backdropAlpha_ < 0) backdropAlpha_ = own->color.a;
        own->color = own->color.withAlpha(backdropAlpha_);
    }
    if (!Panel) return;
    // Starts from nothing, so the pop-in also works after a close that left the card at scale 0.
    Panel->transform().setLocalScale(0);
    eng::tweenScale(Panel.get(), {kShownScale, kShownScale}, 0.25f).ease(eng::Ease::OutBack);
}

void VIPGiftPanelControl::OnCollectButtonPressed() {
    // One gift per opening, however fast the button is pressed again.
    if (collected_) return;
    collected_ = true;
    GameSounds::Play("RewardedButton", 0.5f);
    HapticPulse::Light();
    if (CollectButton) CollectButton->setInteractable(false);

    // The panel says "+$250": the gift is paid, within the cash a player may hold.
    eng::Store& s = eng::store();
    // Summed in 64 bits, so a balance near the int limit cannot overflow before the clamp. A
    // stored 100 becomes 350 if the cap allows it.
    const int64_t cash = int64_t{s.getInt(StoreKey::Cash)} + kGift;
    s.setInt(StoreKey::Cash,
             static_cast<int32_t>(std::clamp<int64_t>(cash, 0, GarageLayout::kCashMax)));

    eng::World& w = gameObject().world();
    auto* button = CollectButton
                       ? CollectButton->gameObject().getComponent<eng::ui::RectTransform>()
                       : nullptr;
    // The gift is already paid here, so a missing button or template costs only the effect.
    if (button && MoneyParticle) {
        const eng::Vec2 at = button->worldPosition();
        if (eng::GameObject* burst = w.instantiate(*MoneyParticle, {at.x, at.y, 0}, 0)) {
            // The order is set before the burst is switched on.
            if (auto* ps = burst->getComponent<eng::ParticleSystem>())
                ps->sortingOrder = kParticleOrder;
            burst->setActive(true);
        }
    }
    if (button && MoneyText) {
        // Beside the button, on the button's own card.
        eng::GameObject* text = w.instantiate(*MoneyText, button->gameObject().parent());
        auto* rt = text->getComponent<eng::ui::RectTransform>();
        auto* label = text->getComponent<eng::ui::Label>();
        if (rt && label) {
            const eng::Vec2 at = button->anchoredPosition;
            rt->anchoredPosition = at;
            localize(label, "vip.reward", {std::to_string(kGift)});
            // Starts transparent, fades in over 0.5 s, holds for 1 s and fades out over 0.25 s, so
            // it is gone at 1.75 s, just as the closing card finishes its own 0.25 s shrink begun
            // at 1.5 s.
            label->color = label->color.withAlpha(0);
            text->setActive(true);
            eng::ui::tweenAlpha(label, 1, 0.5f).onComplete([label] {
                eng::ui::tweenAlpha(label, 0, 0.25f).delay(1);
            });
            // Rises from the button's height, so y = 40 ends at 165.
            eng::ui::tweenAnchorPosY(rt, at.y + kRise, 0.5f).ease(eng::Ease::OutBack);
        }
    }

    eng::invoke(
        this,
        [this] {
            if (Panel)
                eng::tweenScale(Panel.get(), {0, 0}, 0.25f)
                    .ease(eng::Ease::InBack)
                    .onComplete([self = eng::Ref<VIPGiftPanelControl>(this)] {
                        // Switched off only once the shrink has ended, or the closing animation
                        // would not be seen.
                        if (self) self->gameObject().setActive(false);
                    });
            if (auto* own = gameObject().getComponent<eng::ui::Image>())
                eng::ui::tweenAlpha(own, 0, 0.25f);
            // Without a card there is no tween to finish the close, so it happens here and the
            // backdrop fade is not shown.
            if (!Panel) gameObject().setActive(false);
        },
        1.5f);
}

void VIPGiftPanelControl::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void VIPGiftPanelControl::remapRefs(eng::Remapper& r) {
    r(Panel);
    r(CollectButton);
    r(MoneyParticle);
    r(MoneyText);
}
