/*
 * Keeps the first camera object across scene loads; a later one destroys itself before claiming
 * Instance.
 */
#include "game/ui/menus/UICameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void UICameraControl::awake() {
    eng::GameObject& self = gameObject();
    if (Instance && Instance.get() != this) {
        self.world().destroy(&self);
        return;
    }
    Instance = this;
    self.world().dontDestroyOnLoad(&self);
}

void UICameraControl::onDestroy() {
    // A destroyed duplicate fails this test.
    if (Instance.get() == this) Instance = nullptr;
}
