#pragma once
// The home screen over the city panel before a level starts: the side buttons (garage, levels,
// tasks), the pulsing tap prompt and the markers that point at something new.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class HomePanelControl : public eng::Cloneable<HomePanelControl> {
  public:
    static inline eng::Ref<HomePanelControl> Instance;

    std::vector<eng::Ref<eng::ui::Image>> LeftSideButtons;
    std::vector<eng::Ref<eng::ui::Image>> RightSideButtons;
    eng::Ref<eng::GameObject> IndicatorPanel;
    eng::Ref<eng::GameObject> IndicatorAchievementPanel;
    eng::Ref<eng::ui::Image> taptext;

    void EnableHomePanel();
    void DiableHomePanel();
    void DisableHomeScreen();
    void CheckForButtonState();
    bool getNumberOfUnlockedCar() const;
    void OnLeaderBoardButtonPressed();

    void awake() override;
    void start() override;
    void onDestroy() override;
};
