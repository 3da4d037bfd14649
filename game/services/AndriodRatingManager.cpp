/*
 * Connects the panel's three buttons to their answers while it is enabled, and remembers a final
 * answer in the store. Ask() reads that stored flag before activating the object; each answer
 * deactivates it again, and the enable and disable hooks add and clear the button handlers around
 * that.
 */
#include "game/services/AndriodRatingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/services/BrowserLink.h"
#include "game/services/ServiceSettings.h"
#include "game/sound/AudioManager.h"

void AndriodRatingManager::awake() {
    Instance = this;
}

void AndriodRatingManager::onDestroy() {
    // Only the registered panel clears the pointer, so destroying another one leaves Instance
    // alone.
    if (Instance.get() == this) Instance = nullptr;
}

void AndriodRatingManager::onEnable() {
    eng::Ref<AndriodRatingManager> self(this);
    auto bind = [&self](eng::Ref<eng::ui::Button>& b, void (AndriodRatingManager::*press)()) {
        if (b)
            b->onClick.add([self, press] {
                if (self) (self.get()->*press)();
            });
    };
    bind(Later, &AndriodRatingManager::OnLater);
    bind(NoThanks, &AndriodRatingManager::OnNoThanks);
    bind(Rate, &AndriodRatingManager::OnRate);
}

void AndriodRatingManager::onDisable() {
    // Clears every handler on these buttons, so reopening the panel does not make one press count
    // twice.
    for (auto* b : {&Later, &NoThanks, &Rate})
        if (*b) (*b)->onClick.clear();
}

void AndriodRatingManager::Ask() {
    if (eng::store().getInt(StoreKey::AndroidReviewGiven) == 1) return;
    gameObject().setActive(true);
}

void AndriodRatingManager::OnLater() {
    AudioManager::Play("Button", 0.5f);
    gameObject().setActive(false);
}

void AndriodRatingManager::OnNoThanks() {
    AudioManager::Play("Button", 0.5f);
    eng::store().setInt(StoreKey::AndroidReviewGiven, 1);
    gameObject().setActive(false);
}

void AndriodRatingManager::OnRate() {
    AudioManager::Play("Button", 0.5f);
    // Stored before the page opens, so a page that fails to open still ends the asking.
    eng::store().setInt(StoreKey::AndroidReviewGiven, 1);
    BrowserLink::Open(ServiceSettings::Get().storePage);
    gameObject().setActive(false);
}

void AndriodRatingManager::remapRefs(eng::Remapper& r) {
    r(Later);
    r(NoThanks);
    r(Rate);
}
