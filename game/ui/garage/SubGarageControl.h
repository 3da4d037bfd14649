#pragma once
// One panel of the garage strip: the cars IndexMin to IndexMax - 1 of one kind, their buttons,
// the normal cars it still locks, and the stepping highlight of the random draw.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ButtonControl;
class GarageControl;
class SelectedCarPanelControl;

class SubGarageControl : public eng::Cloneable<SubGarageControl> {
  public:
    int IndexMin = 0;
    int IndexMax = 0;
    std::vector<eng::Ref<ButtonControl>> CarButtons;
    bool Normal = false;
    bool Video = false;
    bool Legendary = false;
    std::vector<int> LockedCar;  // button indices (not car ids) of locked normal cars
    eng::Ref<GarageControl> Garage;
    eng::Ref<SelectedCarPanelControl> SCPC;

    static constexpr float kFirstWait = 0.1f, kWaitStep = 0.01f;
    static constexpr int kStepsPerCar = 5, kMaxSteps = 20;

    void RepresentButtonForFirstTime();
    void RepresentAllButtons();
    void UnlockCar(int CarId);
    // Starts the draw's timed sequence; `price` is taken from the cash at the end (0: free).
    void UnlockRandomCar(int price);
    // Highlights the draw will show for `count` locked cars.
    static int DrawSteps(int count);

    void remapRefs(eng::Remapper& r) override;

  private:
    void drawStep(int pick, int left, float wait, int price);
    void finishDraw(int pick, int price);
    int otherPick(int current) const;
    double drawDue_ = -1;  // when the running draw's next step is due (game seconds)
};
