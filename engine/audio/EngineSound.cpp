/*
 * Ties the component to its world's AudioSystem: enabling attaches it, disabling detaches it, and
 * an application pause holds all sound, not just the engine's.
 */
#include "engine/audio/EngineSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace eng {

void EngineSound::onEnable() {
    gameObject().world().system<AudioSystem>().attach(*this);
}

void EngineSound::onDisable() {
    if (auto* a = gameObject().world().findSystem<AudioSystem>()) a->detach(*this);
}

void EngineSound::onApplicationPause(bool paused) {
    if (auto* a = gameObject().world().findSystem<AudioSystem>()) a->setPaused(paused);
}

}  // namespace eng
