/*
 * Freezes and thaws a running level. The back key in update() and the loss of focus in
 * onApplicationPause() both lead to Pause(), while the resume button, the home button and
 * destruction all go through resume(). The paused_ flag pairs the two, so the clock, timers, sound
 * and panel are restored once for each freeze.
 */
#include "game/ui/level/PausePanelControl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/sound/AudioManager.h"
#include "game/ui/level/GameCanvasControl.h"

void PausePanelControl::awake() {
    Instance = this;
}

void PausePanelControl::onDestroy() {
    // A scene left while paused leaves the clock running for the next one.
    if (paused_) resume();
    if (Instance.get() == this) Instance = nullptr;
}

bool PausePanelControl::CanPause() {
    GameCanvasControl* hud = GameCanvasControl::Instance.get();
    if (!hud || !hud->LevelStarted()) return false;
    if (GameStateManager::Instance()->eGameSate != GAMEING) return false;
    const TargetWalker* car = hud->Car.get();
    // A HUD without a car can still be paused; with one, a crash or a finished level rules it out.
    return !car || (!car->GameOver && !car->LevelComplete);
}

void PausePanelControl::update() {
    if (!eng::Input::keyPressed(eng::Key::Back)) return;
    // Leaving the pause by the back key does not depend on backPauses.
    if (paused_) {
        OnResumePressed();
        return;
    }
    if (CanPause() && (!backPauses || backPauses())) Pause();
}

void PausePanelControl::onApplicationPause(bool paused) {
    // Coming back to the game finds it paused, waiting for Resume.
    if (paused && !paused_ && CanPause()) Pause();
}

void PausePanelControl::Pause() {
    // A second call would save the zeroed time scale, and resume() would then leave the clock
    // standing.
    if (paused_) return;
    paused_ = true;
    eng::Clock& clock = eng::world().clock();
    timeScale_ = clock.timeScale;
    clock.timeScale = 0;
    TimerManager::Get().Pause();
    if (GameCanvasControl* hud = GameCanvasControl::Instance.get())
        if (TargetWalker* car = hud->Car.get()) car->TouchDetected = false;
    eng::audio().setPaused(true);
    if (Panel) Panel->setActive(true);
}

void PausePanelControl::resume() {
    paused_ = false;
    eng::world().clock().timeScale = timeScale_;
    TimerManager::Get().Resume();
    eng::audio().setPaused(false);
    if (Panel) Panel->setActive(false);
}

void PausePanelControl::OnResumePressed() {
    if (!paused_) return;
    resume();
    AudioManager::Play("Button", 0.5f);
}

void PausePanelControl::OnHomePressed() {
    if (!paused_) return;
    // Comes before the load so that the fresh scene does not start at time scale 0.
    resume();
    AudioManager::Play("Button", 0.5f);
    // The attempt is given up: the game scene loads afresh under the home screen.
    eng::World& w = eng::world();
    w.loadScene(w.sceneIndex());
}
