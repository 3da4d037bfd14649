#include "game/ui/menus/CanvasSplash.h"

#include "engine/core/Remapper.h"
#include "engine/time/Scheduler.h"
#include "game/ui/level/DeviceSupport.h"

void CanvasSplash::awake() {
    if (isGameLoaded) {
        LoadGame();
        return;
    }
    SetSplash();
    eng::invoke(
        this, [this] { LoadGame(); }, kSeconds);
}

void CanvasSplash::SetSplash() {
    const bool tablet = DeviceSupport::ScreenRatio() < kTabletRatio;
    if (iPadSplash) iPadSplash->setActive(tablet);
    if (iPhoneSplash) iPhoneSplash->setActive(!tablet);
    if (SecondSplash) SecondSplash->setActive(true);
}

void CanvasSplash::LoadGame() {
    isGameLoaded = true;
    gameObject().setActive(false);
}

void CanvasSplash::remapRefs(eng::Remapper& r) {
    r(SecondSplash);
    r(iPhoneSplash);
    r(iPadSplash);
}
