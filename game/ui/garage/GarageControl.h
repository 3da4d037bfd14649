#pragma once
// The garage screen: a strip of car panels the player swipes (two normal, one video, one VIP),
// settling on a whole panel; the kind banner and the dots follow the panel shown, the reward
// buttons appear over normal panels that still lock cars, and the paid random draw runs from
// here. Desktop keys: Left/Right step a panel, Up/Down move the focus between its cars, Enter
// chooses the focused car, Escape (the back key) goes back.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEvent.h"

class SubGarageControl;
class SelectedCarPanelControl;
class RandomUnlockButtonControl;
class RewardedVideoButtonControl;
class ButtonControl;

class GarageControl : public eng::Cloneable<GarageControl> {
  public:
    static inline eng::Ref<GarageControl> Instance;

    std::vector<eng::Ref<SubGarageControl>> SubPanels;
    int SelectedSubPanelNumber = 0;
    int previousSubPanelNumber = 0;
    bool dragging = false;
    bool startComplete = false;
    bool disableScrolling = false;
    bool longDeviceSet = false;
    bool FirstMoveDone = false;
    eng::Ref<eng::ui::ScrollView> SR;
    eng::Ref<eng::GameObject> ScrollIndicators;
    eng::Color scrollOnColor = eng::Color::white();
    eng::Color scrollOffColor{1, 1, 1, 0.35f};
    eng::Ref<eng::ui::Image> UnlockTypePanel;
    eng::Ref<eng::ui::Label> UnlockTypeText;
    eng::Color NormalUnlockColor = eng::Color::rgb(0xF39C12);
    eng::Color VideoUnlockColor = eng::Color::rgb(0x8E44AD);
    eng::Color legendarUnlockColor = eng::Color::rgb(0x2C3E50);
    eng::Ref<RandomUnlockButtonControl> RandomUnLockButton;
    eng::Ref<RewardedVideoButtonControl> CashRewardedButton;
    eng::Ref<SelectedCarPanelControl> SCPC;
    eng::Ref<eng::ui::RectTransform> Bg;
    eng::Ref<eng::ui::RectTransform> TopPanel;
    eng::Ref<eng::ui::Button> BackButton;
    // Beyond the strip: the full-screen backdrop that fades with the screen, the short notice
    // ("all cars unlocked") and the ring that marks the car focused from the keyboard.
    eng::Ref<eng::ui::Image> Backdrop;
    eng::Ref<eng::ui::Label> NoticeText;
    eng::Ref<eng::ui::RectTransform> FocusRing;
    // Runs when the screen has gone after the back button.
    eng::ui::UiEvent<> onClosed;

    // Anchored heights of the strip card and the selected-car panel, shown and hidden.
    static constexpr float kBgShownY = 420, kBgLeaveY = -800, kBgRestY = 200;
    static constexpr float kPanelShownY = -350, kPanelRestY = 250;
    static constexpr float kShortSwipeSeconds = 0.3f;

    void GotoDirectCurrentSeletedPanel(int selectedPanelNo);
    int GetSelectedCarPanelIndex() const;
    int GetCurrentSubPanelNumber(bool smallSwipe, int direction) const;
    void LerpToButton();
    void ButtonAtivity();
    void represetAllTheButtons();
    // A paid draw on the panel shown (the random-unlock button); false when none started.
    bool unlockRandomColor();
    // A free draw on the first panel that still locks cars (the daily draw); false when every
    // normal car is already unlocked, which the screen then says.
    bool RewardUnlockRandomColor();
    void EndOfCharacterUlock();
    void OnReceivedCarReward(int CarId);
    void OnBackButtonPressed();

    // One rewarded video watched for a video car, whether the garage exists or not (a video may
    // end after its scene was left): counted in the store, and shown when the garage exists.
    static void ReceiveCarReward(int carId);
    // The normalised scroll position of panel p among n.
    static float PanelPosition(int p, int n);
    int panelCount() const { return static_cast<int>(SubPanels.size()); }
    bool unlocking() const { return disableScrolling; }
    bool closing() const { return closing_; }
    // The swipe handler's end of a drag: press and release x in window pixels.
    void OnSwipeEnded(float pressX, float releaseX, float seconds);
    // Shows the notice (a text key) for a moment.
    void ShowNotice(std::string_view key);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    SubGarageControl* panel(int p) const;
    void bannerChange(eng::Color color, const char* text);
    void hideRewardButtons();
    void keyboard();
    void moveFocus(int step);
    void placeFocusRing();
    ButtonControl* focusedButton() const;
    bool freeDraw_ = false;
    bool closing_ = false;
    int focus_ = -1;  // button index in the panel shown; -1: no keyboard focus yet
};
