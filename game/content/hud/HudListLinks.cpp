/*
 * Carries requests from the list panels to whichever HUD and garage exist at that moment. The
 * object registers itself as the current links on waking and withdraws on destruction. Each HUD
 * request looks the canvas control up again and does nothing when it is absent.
 */
#include "game/content/hud/HudListLinks.h"

#include "engine/store/Store.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/services/MobileUtil.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/level/CashDisplay.h"
#include "game/ui/level/GameCanvasControl.h"

namespace {
GameCanvasControl* hud() {
    return GameCanvasControl::Instance.get();
}
}  // namespace

void HudListLinks::awake() {
    ListPanelLinks::Set(this);
}

void HudListLinks::onDestroy() {
    // Clears the registration only if it is still this object's, so a successor that woke earlier
    // is not unregistered.
    if (ListPanelLinks::Current() == this) ListPanelLinks::Set(nullptr);
}

void HudListLinks::CloseLevelPanel() {
    if (GameCanvasControl* h = hud()) h->OnLevelClosePressed();
}

void HudListLinks::CloseTaskAchievePanel() {
    if (GameCanvasControl* h = hud()) h->OnTaskAchieveClosePressed();
}

void HudListLinks::OpenGarage() {
    if (GameCanvasControl* h = hud()) h->OnGarageButtonpressed();
}

bool HudListLinks::HasLockedNormalCar() const {
    return !GarageLayout::AllNormalCarsUnlocked(eng::store());
}

bool HudListLinks::RewardUnlockRandomColor() {
    // The garage was just opened (OpenGarage): its own free draw, with the stepping highlight.
    GarageControl* garage = GarageControl::Instance.get();
    // With no garage instance the answer is false, the same as a refused draw.
    return garage && garage->RewardUnlockRandomColor();
}

bool HudListLinks::VideosOffered() const {
    return MobileUtil::Instance()->packageType == PackageType::AD;
}

void HudListLinks::ShowCash(int32_t cash) {
    if (GameCanvasControl* h = hud(); h && h->CashAmountText)
        h->CashAmountText->setText(CashDisplay::ShortForm(cash));
}
