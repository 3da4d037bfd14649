#include "game/ui/level/CashDisplay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"

namespace {

// Writes the short form of an amount into buf (no allocation: it runs every frame).
void format(char (&buf)[32], int32_t cash) {
    if (cash <= 10000)
        std::snprintf(buf, sizeof buf, "%d", cash);
    else
        std::snprintf(buf, sizeof buf, "%.1fK", static_cast<double>(cash) / 1000.0);
}

}  // namespace

std::string CashDisplay::ShortForm(int32_t cash) {
    char buf[32];
    format(buf, cash);
    return buf;
}

void CashDisplay::awake() {
    show(false);
}

void CashDisplay::update() {
    show(true);
}

void CashDisplay::show(bool repair) {
    int32_t c = eng::store().getInt(StoreKey::Cash);
    if (repair && c < 0) {
        eng::store().setInt(StoreKey::Cash, 0);
        c = 0;
    }
    if (!cashText) return;
    // Compared with the label rather than with the last amount shown: the HUD writes the same
    // label at each payment, and the short form must win.
    char buf[32];
    format(buf, c);
    if (cashText->text != buf) cashText->setText(buf);
}
