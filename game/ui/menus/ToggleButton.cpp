/*
 * Binds a switch to its store key: enabling reads the key, and show() writes the state back and
 * picks the picture. A click flips the state and also tells ServiceLinks.
 */
#include "game/ui/menus/ToggleButton.h"

#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/control/ServiceLinks.h"
#include "game/sound/AudioManager.h"

void ToggleButton::onEnable() {
    // A key never written reads 0: the switch starts on, and that is written at once.
    isToggleOn = eng::store().getInt(prefName, 0) == 0;
    InitChangeToggleState();
    if (!btnToggle) return;
    eng::Ref<ToggleButton> self(this);
    // Hooked on every enable and cleared in onDisable, with a Ref because the handler could
    // outlive the switch.
    btnToggle->onClick.set([self] {
        if (!self) return;
        AudioManager::Play("Button", 0.5f);
        self->isToggleOn = !self->isToggleOn;
        self->ChangeToggleState();
    });
}

void ToggleButton::onDisable() {
    if (btnToggle) btnToggle->onClick.clear();
}

void ToggleButton::show() {
    eng::store().setInt(prefName, isToggleOn ? 0 : 1);
    if (btnToggle)
        if (auto* img = btnToggle->gameObject().getComponent<eng::ui::Image>())
            img->sprite = isToggleOn ? imgToggleOn : imgToggleOff;
}

void ToggleButton::InitChangeToggleState() {
    show();
}

void ToggleButton::ChangeToggleState() {
    show();
    // Enabling goes through InitChangeToggleState, which skips this call, so merely showing the
    // switch does not count as a consent change.
    if (ServiceLinks* links = ServiceLinks::Current()) links->ConsentSwitchChanged();
}

void ToggleButton::remapRefs(eng::Remapper& r) {
    r(btnToggle);
}
