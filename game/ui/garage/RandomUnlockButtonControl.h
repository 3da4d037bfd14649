#pragma once
// The garage's random-unlock button: shows the draw's price and, pressed with enough cash,
// starts the paid random draw of the panel shown.
#include <array>

#include "engine/ui/Label.h"
#include "game/data/GarageLayout.h"
#include "game/ui/garage/GarageRewardButton.h"

class GarageControl;

class RandomUnlockButtonControl
    : public eng::Cloneable<RandomUnlockButtonControl, GarageRewardButton> {
  public:
    eng::Ref<eng::ui::Label> textCoin;
    std::array<int, GarageLayout::kMaxLocked> unlockCoin = GarageLayout::kUnlockCoin;
    int currentUnlockCoin = GarageLayout::kUnlockCoin[0];
    eng::Ref<GarageControl> Garage;

    static constexpr std::string_view kAnimation = "RBAnimation";

    void OnButtonPressed() override;
    void update() override;
    void remapRefs(eng::Remapper& r) override;

  protected:
    std::string_view animationName() const override { return kAnimation; }
    bool usable() const override { return hasCash && !stopClickActivity; }

  private:
    int shownCoin_ = -1;
};
