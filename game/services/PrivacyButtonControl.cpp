/*
 * Connects two listeners while the component is enabled, one for presses and one for consent
 * results, and takes both away when it is disabled. Refresh reads the stored flag afresh on each
 * call, so the button's look and its response to presses change together.
 */
#include "game/services/PrivacyButtonControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/data/StoreKey.h"
#include "game/services/GDPRConsentManager.h"

void PrivacyButtonControl::onEnable() {
    if (!button) button = gameObject().getComponent<eng::ui::Button>();
    eng::Ref<PrivacyButtonControl> self(this);
    if (button)
        click_ = button->onClick.add(
            [] { GDPRConsentManager::Instance()->OpenConsentSettingsButtonPressed(true); });
    verified_ = GDPRConsentManager::OnGDPRVerified.add([self](bool) {
        if (self) self->Refresh();
    });
    Refresh();
}

void PrivacyButtonControl::onDisable() {
    if (button && click_) button->onClick.remove(click_);
    if (verified_) GDPRConsentManager::OnGDPRVerified.remove(verified_);
    // Zero means not connected, so a second onDisable finds nothing to remove.
    click_ = verified_ = 0;
}

void PrivacyButtonControl::Refresh() {
    const bool applies = eng::store().getInt(StoreKey::isGDPRApplicable) == 1;
    if (auto* img = gameObject().getComponent<eng::ui::Image>()) img->setAlpha(applies ? 1 : 0.5f);
    if (button) button->setInteractable(applies);
}

void PrivacyButtonControl::remapRefs(eng::Remapper& r) {
    r(button);
}
