#include "game/ui/menus/StartSceneControl.h"

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"

void StartSceneControl::awake() {
    for (auto* s : {&splash_iPhoneX, &splash_iPhone, &splash_iPad})
        if (*s) (*s)->setActive(false);
    eng::cancelInvoke(this);
    // Asked while the start scene is made, the load follows as soon as it is finished.
    LoadGame();
}

void StartSceneControl::LoadGame() {
    eng::world().loadScene(kGameScene);
}
