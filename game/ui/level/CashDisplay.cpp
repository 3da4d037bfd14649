#include "game/ui/level/CashDisplay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"

std::string CashDisplay::ShortForm(int32_t cash) {
    char buf[32];
    if (cash <= 10000) {
        std::snprintf(buf, sizeof buf, "%d", cash);
    } else {
        std::snprintf(buf, sizeof buf, "%.1fK", static_cast<double>(cash) / 1000.0);
    }
    return buf;
}

void CashDisplay::awake() { show(false); }

void CashDisplay::update() { show(true); }

void CashDisplay::show(bool repair) {
    int32_t c = eng::store().getInt(StoreKey::Cash);
    if (repair && c < 0) {
        eng::store().setInt(StoreKey::Cash, 0);
        c = 0;
    }
    if (c == shown_ || !cashText) return;
    shown_ = c;
    cashText->setText(ShortForm(c));
}

void CashDisplay::remapRefs(eng::Remapper& r) { r(cashText); }
