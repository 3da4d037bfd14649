#pragma once
// One car button of a garage panel: locked and unlocked looks, the selected background, the
// remaining-video badge, the idle bobbing of the car, press feedback and the selection and
// unlock animations.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class SubGarageControl;
class SelectedCarPanelControl;

class ButtonControl : public eng::Cloneable<ButtonControl> {
  public:
    int CarId = 0;
    bool isUnlocked = false;
    bool isSelected = false;
    bool isVideoButton = false;
    bool isVIPButton = false;
    bool isInstaButton = false;
    int NumberOfVideoRemained = 0;
    float savedScale = 1;
    bool animationSet = false;
    eng::Ref<eng::GameObject> selectedBG;
    std::string lockBg, unlockBg;  // sprites of the button's image
    eng::Ref<eng::ui::Image> Car;
    eng::Ref<eng::ui::Image> VIPCarSprite;
    eng::Ref<eng::GameObject> VideoAndInstaDisplay;
    eng::Ref<eng::ui::Label> remainingVideoNumberText;
    eng::Ref<SubGarageControl> SGC;
    eng::Ref<SelectedCarPanelControl> SCPC;
    // Beyond the button's own image: the padlock and the price tag of a locked normal car.
    eng::Ref<eng::GameObject> LockIcon;

    static constexpr float kPressedScale = 0.95f, kSelectionPop = 1.1f;
    static constexpr float kBobHeight = 10, kBobSeconds = 1.5f;

    void RepresentButton();
    void PlaySlectionAnimation();
    void PlayUnlockAnimation();
    void OnButtonPressed();
    void OnFingerDown();
    void OnFingerUp();

    void onEnable() override;
    void onDisable() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    void setScale(float s);
    void startIdleAnimation();
    eng::GameObject* carSprite() const;
    int shownCount_ = -1;
};
