/*
 * Switches a component on or off, reaching its hooks only when awoken under an active object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested_;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !awoken_ || !owner_->activeInHierarchy()) return;
    World& w = owner_->world();
    World::DeferScope defer(w);
    if (on) {
        w.activateComponent(*this);
    } else if (enableCalled_) {
        // Cleared before the hook, so a nested change finds the onEnable already matched.
        enableCalled_ = false;
        onDisable();
    }
}

}  // namespace eng
