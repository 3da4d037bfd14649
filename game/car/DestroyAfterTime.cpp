#include "game/car/DestroyAfterTime.h"

#include "engine/core/World.h"
#include "engine/time/Scheduler.h"

void DestroyAfterTime::onEnable() {
    eng::GameObject* self = &gameObject();
    if (switchOffOnly)
        eng::invoke(
            this, [self] { self->setActive(false); }, duration);
    else
        eng::invoke(
            this, [self] { self->world().destroy(self); }, duration);
}

void DestroyAfterTime::onDisable() {
    // A switched-off effect waits afresh for its full time when switched on again.
    eng::cancelInvoke(this);
}
