/*
 * Shows a splash picture and hides it after a delay, or at once when the process-wide flag says it
 * has been seen.
 */
#include "game/ui/menus/CanvasSplash.h"

#include "engine/core/Remapper.h"
#include "engine/input/Input.h"
#include "engine/time/Scheduler.h"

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
    const eng::Vec2 screen = eng::Input::screenSize();
    // The width test avoids dividing by zero and falls back to the phone picture; 1536 by 2048
    // gives 1.33, a tablet.
    const bool tablet = screen.x > 0 && screen.y / screen.x < kTabletRatio;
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
