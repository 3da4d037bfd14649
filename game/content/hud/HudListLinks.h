#pragma once
// The lists' requests carried out on this scene's HUD, device bridge and garage. Lives on the
// HUD's canvas for the scene's life and is the lists' links while it exists.
#include "engine/core/Component.h"
#include "game/ui/menus/ListPanelLinks.h"

class HudListLinks : public eng::Cloneable<HudListLinks>, public ListPanelLinks {
  public:
    void CloseLevelPanel() override;
    void CloseTaskAchievePanel() override;
    void OpenGarage() override;
    bool HasLockedNormalCar() const override;
    bool RewardUnlockRandomColor() override;
    bool VideosOffered() const override;
    void ShowCash(int32_t cash) override;

    void awake() override;
    void onDestroy() override;
};
