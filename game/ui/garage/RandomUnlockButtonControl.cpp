/*
 * Compares the stored cash with the price every frame and keeps the result in hasCash, which
 * decides the dimming, the idle animation and whether a press counts. A press takes no money
 * itself: it only hands over to the garage's random draw.
 */
#include "game/ui/garage/RandomUnlockButtonControl.h"

#include <charconv>

#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "game/control/GameSounds.h"
#include "game/data/StoreKey.h"
#include "game/ui/garage/GarageControl.h"

void RandomUnlockButtonControl::update() {
    if (textCoin && shownCoin_ != currentUnlockCoin) {
        shownCoin_ = currentUnlockCoin;
        char buf[16];
        auto res = std::to_chars(buf, buf + sizeof buf, currentUnlockCoin);
        textCoin->setText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
    }
    const int32_t cash = eng::store().getInt(StoreKey::Cash);
    hasCash = cash >= currentUnlockCoin;
    if (stopClickActivity) {
        setOverlay(kDimmed);
        pauseIdleAnimation();
    } else if (hasCash) {
        resumeIdleAnimation();
        setOverlay(0);
    }
    // animationSet turns this per-frame test into a single change: the kill and the return to
    // InitialScale run once when the cash falls below the price, and the build below runs once
    // when the cash reaches it.
    if (!hasCash) {
        if (animationSet) {
            animationSet = false;
            killIdleAnimation();
            setScale(InitialScale);
        }
        setOverlay(kDimmed);
    }
    if (hasCash && !animationSet) {
        animationSet = true;
        setOverlay(0);
        buildIdleAnimation();
    }
}

void RandomUnlockButtonControl::OnButtonPressed() {
    if (!hasCash || stopClickActivity) return;
    GameSounds::Play("Button", 0.5f);
    GarageControl* g = Garage ? Garage.get() : GarageControl::Instance.get();
    if (g) g->unlockRandomColor();
}

void RandomUnlockButtonControl::remapRefs(eng::Remapper& r) {
    GarageRewardButton::remapRefs(r);
    r(textCoin);
    r(Garage);
}
