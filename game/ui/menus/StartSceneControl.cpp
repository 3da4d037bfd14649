#include "game/ui/menus/StartSceneControl.h"

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/time/Scheduler.h"

void StartSceneControl::awake() {
    for (auto* s : {&splash_iPhoneX, &splash_iPhone, &splash_iPad})
        if (*s) (*s)->setActive(false);
    eng::cancelInvoke(this);
    eng::World& w = eng::world();
    // Inside a frame the load waits for the frame's end; while the start scene itself is being
    // built (before the first frame) it waits for the first frame, so the card shows once.
    if (w.inFrame())
        w.loadScene(kGameScene);
    else
        eng::invoke(
            this, [this] { LoadGame(); }, 0);
}

void StartSceneControl::LoadGame() {
    eng::world().loadScene(kGameScene);
}

void StartSceneControl::remapRefs(eng::Remapper& r) {
    r(splash_iPhoneX);
    r(splash_iPhone);
    r(splash_iPad);
}
