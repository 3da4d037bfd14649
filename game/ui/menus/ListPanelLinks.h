#pragma once
// What the level, task and achievement lists ask of the screens around them: the HUD's panels,
// the garage's free random unlock, whether videos are offered, and the top bar's cash. The scene
// builder wires an implementation; without one the requests are dropped, and the lists read as
// if no video were offered and no car were left to unlock.
#include <cstdint>

class ListPanelLinks {
  public:
    virtual ~ListPanelLinks() = default;

    virtual void CloseLevelPanel() = 0;        // the HUD's OnLevelClosePressed
    virtual void CloseTaskAchievePanel() = 0;  // the HUD's OnTaskAchieveClosePressed
    virtual void OpenGarage() = 0;             // the HUD's OnGarageButtonpressed
    // Whether the garage still has a normal car locked, for the free draw to unlock.
    virtual bool HasLockedNormalCar() const = 0;
    // The garage's free random unlock on the first panel with locked cars; false when none
    // started (nothing was left to unlock after all).
    virtual bool RewardUnlockRandomColor() = 0;
    // Rewarded videos are offered (only the AD package has them).
    virtual bool VideosOffered() const = 0;
    // The top bar shows this much cash.
    virtual void ShowCash(int32_t cash) = 0;

    static ListPanelLinks* Current() { return current_; }
    // Not owned; null drops every request.
    static void Set(ListPanelLinks* links) { current_ = links; }

  private:
    static inline ListPanelLinks* current_ = nullptr;
};
