/*
 * Keeps one bridge object alive in the world and passes method names through it to the current
 * HostBridge.
 */
#include "game/services/AndroidPlatformUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/services/HostBridge.h"

namespace {
eng::Ref<AndroidPlatformUtil> instance;
}

AndroidPlatformUtil& AndroidPlatformUtil::Get() {
    // awake() must have set `instance` by the time addComponent returns, as the next line
    // dereferences it.
    if (!instance) eng::world().create("AndroidPlatformUtil")->addComponent<AndroidPlatformUtil>();
    return *instance;
}

void AndroidPlatformUtil::awake() {
    // A second copy removes itself; onDestroy then leaves the first one registered.
    if (instance && instance.get() != this) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().world().dontDestroyOnLoad(&gameObject());
}

void AndroidPlatformUtil::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void AndroidPlatformUtil::CallAndroidMethod(std::string_view method) {
    if (HostBridge* host = HostBridge::Current()) host->Call(method);
}
