/*
 * Answers from the live panel's flags while there is one, else from the store, where 0 means on.
 */
#include "game/control/SoundSwitches.h"

#include "engine/store/Store.h"
#include "game/data/StoreKey.h"

bool SoundSwitches::SoundOn() {
    if (Current) return Current->AudioOn;
    return eng::store().getInt(StoreKey::Audio) == 0;
}

bool SoundSwitches::VibrateOn() {
    if (Current) return Current->VibrationOn;
    return eng::store().getInt(StoreKey::Vibration) == 0;
}
