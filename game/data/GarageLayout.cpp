/*
 * Answers questions about the garage's cars from the constant tables in the class, and repairs
 * stored values that do not fit them. The lookups by id walk kStrip, so a changed range there
 * reaches the checks, the unlock test and the mending alike. MendStoredValues builds on KindOf and
 * Holds to judge the stored car.
 */
#include "game/data/GarageLayout.h"

#include <string>

#include "engine/store/Store.h"
#include "game/data/StoreKey.h"

std::string_view GarageLayout::TypeName(GarageKind kind) {
    switch (kind) {
        case GarageKind::Normal:
            return StoreKey::NormalCarType;
        case GarageKind::Video:
            return StoreKey::VideoCarType;
        case GarageKind::VIP:
            return StoreKey::VIPCarType;
    }
    // Reached only by a value outside the three enumerators.
    return StoreKey::NormalCarType;
}

bool GarageLayout::KindOf(std::string_view type, GarageKind& kind) {
    // Comparing against TypeName keeps both directions on the same names. `kind` stays untouched
    // when nothing matches.
    for (GarageKind k : {GarageKind::Normal, GarageKind::Video, GarageKind::VIP})
        if (type == TypeName(k)) {
            kind = k;
            return true;
        }
    return false;
}

bool GarageLayout::Holds(GarageKind kind, int id) {
    // A kind may span several panels: normal car 9 fails panel 0 (0-6) and is found in panel 1
    // (7-12).
    for (const GaragePanelRange& p : kStrip)
        if (p.kind == kind && p.holds(id)) return true;
    return false;
}

int GarageLayout::UnlockPrice(int locked) {
    // Six locked gives index 0 and 300, one locked gives index 5 and 2000; none locked would give
    // 6 and is clamped to 5.
    int i = kMaxLocked - locked;
    if (i < 0) i = 0;
    if (i >= kMaxLocked) i = kMaxLocked - 1;
    return kUnlockCoin[static_cast<size_t>(i)];
}

bool GarageLayout::AllNormalCarsUnlocked(const eng::Store& store) {
    for (const GaragePanelRange& p : kStrip) {
        if (p.kind != GarageKind::Normal) continue;
        // Car 0 has no lock to open, so it is skipped; ids 1 to 12 must each hold exactly 1.
        for (int id = p.indexMin; id < p.indexMax; ++id)
            if (id != 0 && store.getInt(StoreKey::NormalCar(id)) != 1) return false;
    }
    return true;
}

bool GarageLayout::MendStoredValues(eng::Store& store) {
    bool mended = false;
    eng::Store::Batch mend(store);
    GarageKind kind;
    const std::string type = store.getString(StoreKey::CarType);
    // KindOf has to come first, because `kind` is unset until it succeeds. Type and id are
    // replaced together: "VideoCar" with id 5 becomes normal car 0.
    if (!KindOf(type, kind) || !Holds(kind, store.getInt(StoreKey::CarId))) {
        store.setString(StoreKey::CarType, StoreKey::NormalCarType);
        store.setInt(StoreKey::CarId, 0);
        mended = true;
    }
    const int32_t cash = store.getInt(StoreKey::Cash);
    if (cash < 0 || cash > kCashMax) {
        store.setInt(StoreKey::Cash, cash < 0 ? 0 : kCashMax);
        mended = true;
    }
    for (const GaragePanelRange& p : kStrip) {
        if (p.kind != GarageKind::Video) continue;
        for (int id = p.indexMin; id < p.indexMax; ++id) {
            if (store.getInt(StoreKey::VideoCar(id)) == 1) continue;
            const auto key = StoreKey::VideoRemained(id);
            if (!store.hasKey(key)) continue;  // written when the garage first shows the car
            const int32_t left = store.getInt(key);
            // With four videos per car, 1 to 4 stay as they are, while 0 or 5 becomes 4.
            if (left >= 1 && left <= kVideosPerCar) continue;
            store.setInt(key, kVideosPerCar);
            mended = true;
        }
    }
    return mended;
}
