#pragma once
// The pause screen of a level under way: Escape or the back key (where the back key is the
// game's to take) or losing the focus pauses; Resume goes on where the player left off, Home
// leaves the attempt for the home screen. While it shows, the game's clock stands still: no
// physics, no animations of the level, no play time counted.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PausePanelControl : public eng::Cloneable<PausePanelControl> {
  public:
    static inline eng::Ref<PausePanelControl> Instance;

    eng::Ref<eng::GameObject> Panel;  // the dim and the card, shown while paused
    // Whether the back key pauses. On a phone it goes to the host except in the WHITE package;
    // asked at each press, since the host's answer about the package comes later. Unset: always.
    std::function<bool()> backPauses;

    bool Paused() const { return paused_; }
    // A level is under way and may be paused.
    static bool CanPause();

    void Pause();
    void OnResumePressed();
    void OnHomePressed();

    void awake() override;
    void onDestroy() override;
    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    void resume();
    bool paused_ = false;
    float timeScale_ = 1;
};
