#pragma once
// The bar at the top of the screen that shows the level's passengers as slots: a slot gets its
// pick-up mark when its passenger boards and its drop-off mark when the passenger leaves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/PassengerBar.h"

class TargetWalker;

class ProgresBarControl : public eng::Cloneable<ProgresBarControl, PassengerBar> {
  public:
    static inline eng::Ref<ProgresBarControl> Instance;

    eng::Ref<eng::ui::RectTransform> gl;
    eng::Ref<TargetWalker> Car;
    eng::Color idleColor = eng::Color::white();
    eng::Color PickUpColor = eng::Color::white();
    eng::Color DropColor = eng::Color::white();
    eng::Ref<eng::ui::Image> startLevelIndicator;
    eng::Ref<eng::ui::Image> EndLevelIndicator;
    eng::Ref<eng::ui::Image> NumberPanel1;
    eng::Ref<eng::ui::Image> NumberPanel2;
    eng::Ref<eng::ui::RectTransform> ProgressPanel;

    void StartProgressBarActivity();
    void ProgressBarActivity(bool dropped) override;
    void startEndControl(bool start) override { (void)start; }
    void FadeProgressPanel();

    void awake() override;
    void onDestroy() override;
};
