#include "game/content/hud/HudListLinks.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/services/MobileUtil.h"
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
    for (int id = kFirstDrawnCar; id <= kLastDrawnCar; ++id)
        if (eng::store().getInt(StoreKey::NormalCar(id)) != 1) return true;
    return false;
}

bool HudListLinks::RewardUnlockRandomColor() {
    // Until the garage screen runs its own unlock, the free draw picks one of the locked normal
    // cars itself and makes it the player's car, as the garage's unlock ends.
    eng::Store& s = eng::store();
    std::vector<int> locked;
    for (int id = kFirstDrawnCar; id <= kLastDrawnCar; ++id)
        if (s.getInt(StoreKey::NormalCar(id)) != 1) locked.push_back(id);
    if (locked.empty()) return false;
    const int id = locked[static_cast<size_t>(eng::rand(0, static_cast<int>(locked.size())))];
    eng::Store::Batch unlock(s);  // the car, its choice and the count: one change
    s.setInt(StoreKey::NormalCar(id), 1);
    s.setString(StoreKey::CarType, StoreKey::NormalCarType);
    s.setInt(StoreKey::CarId, id);
    s.addInt(StoreKey::PaticleCount, 1, 1);
    return true;
}

bool HudListLinks::VideosOffered() const {
    return MobileUtil::Instance()->packageType == PackageType::AD;
}

void HudListLinks::ShowCash(int32_t cash) {
    if (GameCanvasControl* h = hud(); h && h->CashAmountText)
        h->CashAmountText->setText(CashDisplay::ShortForm(cash));
}
