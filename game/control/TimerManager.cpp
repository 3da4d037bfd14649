#include "game/control/TimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

float TimerManager::now() {
    return static_cast<float>(eng::world().clock().realtimeSinceStartup());
}

void TimerManager::awake() {
    eng::GameObject& self = gameObject();
    if (Instance && Instance.get() != this) {
        // The game scene brings a copy each load; the first one keeps the figures.
        self.world().destroy(&self);
        return;
    }
    Instance = this;
    self.world().dontDestroyOnLoad(&self);
}

TimerManager& TimerManager::Get() {
    // Made while a scene is being built, its creation hook runs later: take it at once.
    if (!Instance) Instance = eng::world().create("TimerManager")->addComponent<TimerManager>();
    return *Instance;
}

void TimerManager::recordTime() {
    recordedTime = now();
}

void TimerManager::GameTime() {
    currentTime = now();
    gameTime = currentTime - recordedTime;
}

void TimerManager::IncreaseTime() {
    currentTime = now();
    AdTimer += currentTime - recordedTime;
}

void TimerManager::Pause() {
    if (pausedAt_ < 0) pausedAt_ = now();
}

void TimerManager::Resume() {
    if (pausedAt_ < 0) return;
    recordedTime += now() - pausedAt_;
    pausedAt_ = -1;
}
