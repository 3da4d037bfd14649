/*
 * Opens the address written on the button's own label. The click listener lives from enable to
 * disable, and the label is read at each press, so a changed text takes effect at once.
 */
#include "game/ui/menus/URLButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/ui/Label.h"
#include "game/control/ServiceLinks.h"
#include "game/sound/AudioManager.h"

void URLButton::awake() {
    thisButton = gameObject().getComponent<eng::ui::Button>();
}

void URLButton::onEnable() {
    if (!thisButton) return;
    eng::Ref<URLButton> self(this);
    click_ = thisButton->onClick.add([self] {
        if (self) self->Open();
    });
}

void URLButton::onDisable() {
    // Removes only this listener by its handle; 0 means none is registered.
    if (thisButton && click_) thisButton->onClick.remove(click_);
    click_ = 0;
}

std::string URLButton::Address() const {
    const eng::GameObject& o = gameObject();
    for (size_t i = 0; i < o.childCount(); ++i) {
        const auto* label = o.child(i)->getComponent<eng::ui::Label>();
        if (!label) continue;
        const std::string& t = label->text;
        const size_t from = t.find_first_not_of(" \t\r\n");
        // The first child with a label decides: if it is blank, later children are not tried.
        if (from == std::string::npos) return {};
        const size_t to = t.find_last_not_of(" \t\r\n");
        // For "  ab ", from is 2 and to is 3, giving length 2.
        return t.substr(from, to - from + 1);
    }
    return {};
}

void URLButton::Open() {
    AudioManager::Play("Button", 0.5f);
    const std::string url = Address();
    if (url.empty()) return;
    if (ServiceLinks* links = ServiceLinks::Current()) links->OpenURL(url);
}

void URLButton::remapRefs(eng::Remapper& r) {
    r(thisButton);
}
