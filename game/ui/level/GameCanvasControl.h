#pragma once
// The game scene's screen layer: the city panel and the start of the level, the touch area that
// drives the car, the pick-up panel, the cash counter, the first-play guides, the hand-over to
// the result panel and the home screen's navigation buttons.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/control/LevelHud.h"
#include "game/data/Strings.h"
#include "game/util/Reshuffle.h"

class TargetWalker;
class GameOverPanelControl;
class ProgresBarControl;
class LevelTime;
class SettingsPanelControl;

class GameCanvasControl : public eng::Cloneable<GameCanvasControl, LevelHud> {
  public:
    enum CityName : int32_t {
        NewYorkCity = 0,
        London = 1,
        Egypt = 2,
        Italy = 3,
        Paris = 4,
        Sydney = 5,
        Moscow = 6,
        India = 7,
        SanFrancisco = 8,
        Brazil = 9,
    };

    GameCanvasControl();

    static inline eng::Ref<GameCanvasControl> Instance;

    eng::Ref<TargetWalker> Car;
    std::vector<int> inspireEmoji{0, 2, 3, 4, 7, 12, 14};
    eng::Ref<eng::GameObject> PickUpPanel;
    eng::Ref<eng::ui::Image> PikUpManImage;
    eng::Ref<eng::ui::Label> PickUpText;
    std::vector<std::string> pickUpStrings = std::vector<std::string>(5);
    eng::Ref<eng::ui::Label> currentLevelText;
    eng::Ref<eng::ui::Label> nexLevelText;
    bool SpwanDitermine = false;
    eng::Ref<eng::ui::Image> CityNameImage;
    eng::Ref<eng::ui::Label> CityNameText;
    eng::Ref<eng::ui::Label> CurrentLevelText;
    eng::Ref<eng::ui::Label> CompletionText;
    std::array<std::string, kCities> cityNameSprites{};
    std::array<eng::Color, kCities> cityNameColor{};
    bool permitTouching = false;
    eng::Ref<GameOverPanelControl> GOPC;
    eng::Ref<ProgresBarControl> PBC;
    eng::Ref<LevelTime> LT;
    eng::Ref<eng::ui::Label> CashAmountText;
    eng::Ref<eng::GameObject> Garage;
    eng::Ref<SettingsPanelControl> SPC;
    CityName City = NewYorkCity;
    std::array<std::string, kCities> cityName{};
    eng::Ref<eng::ui::Label> CityNameTextUI;
    eng::Ref<eng::ui::Image> cityNameBG;
    eng::Ref<eng::ui::Image> OverlayImage;
    std::array<eng::Color, kCities> cityNameBGColor{};
    int32_t CashCollectedInThisRun = 0;
    eng::Ref<eng::SpriteRenderer> StartText;
    eng::Ref<eng::ui::RectTransform> TopPanel;
    eng::Ref<eng::ui::RectTransform> LevelPanel;
    eng::Ref<eng::ui::RectTransform> UnLockLevel;
    eng::Ref<eng::ui::RectTransform> TaskAchievePanel;
    eng::Ref<eng::ui::RectTransform> GuidePanel;
    bool longDeviceSet = false;

    // Called by other parts of the game.
    void ActivateGameCanvas() override;
    void HideCityPanel();
    void showPickUpPanel(float delay) override;
    void HidePickUpPanel(float delay) override;
    void updateCashAmount(int32_t cash) override;
    void ShowGuide(int32_t type) override;
    void GameEnd() override;

    // Bound to controls.
    void TouchDetected();
    void NotTouching();
    void OnGarageButtonpressed();
    void OnLevelButtonPressed();
    void OnLevelClosePressed();
    void OnTaskAchieveButtonPressed();
    void OnTaskAchieveClosePressed();
    void ImmediatelyResurgence();
    void ADVideoRewardCalllBack() {}
    // The touch area: while the city panel waits, its press is also the start control.
    void OnTouchAreaDown();
    void OnTouchAreaUp();
    // The level has begun (HideCityPanel ran) in this scene.
    bool LevelStarted() const { return levelStarted_; }

    // Internal steps.
    void setCompletionText();
    void LaterGuide2();
    void Guide1TapTween();
    void Guide2TapTween();
    void HideGuide();
    void HideTaskAchievePanel();
    template <class T>
    static void ReshuffleInspireEmoji(std::vector<T>& list) {
        ::Reshuffle(list);
    }
    template <class T>
    static void ReshuffleInspireText(std::vector<T>& list) {
        ::Reshuffle(list);
    }
    template <class T>
    static void ReshuffleSprites(std::vector<T>& list) {
        ::Reshuffle(list);
    }

    // The next-city line for a level number.
    static int32_t NextCityLevel(int32_t level);
    // The pick-up request's font size for a text.
    static float PickUpFontSize(std::string_view text);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void update() override;

  private:
    void GuideTapLoop(std::string_view guide);
    eng::GameObject* guide(std::string_view path) const;
    bool longDevice() const;
    // The city's name on the panel, the badge and the pick-up request, in the current language.
    void showCityTexts();
    // Lines up the texts the level shows first in play, to be measured ahead (see
    // Label::warmFit) a few a frame by update.
    void warmTexts();
    void warmNext();
    std::vector<eng::ui::Label*> warmLabels_;  // scratch
    // A label's own text at its size, or (the pick-up panel's) a rider's request: an index
    // into pickUpStrings.
    struct WarmText {
        eng::Ref<eng::ui::Label> label;
        int request = -1;
    };
    static constexpr int kWarmsPerFrame = 2;
    std::vector<WarmText> warmQueue_;
    size_t nextWarm_ = 0;
    bool warmWaits_ = false;
    bool levelStarted_ = false;
    float badgeFont_ = 0, panelFont_ = 0;  // the content's sizes, before a long name shrinks them
    StringsSubscription language_;
    bool spaceHeld_ = false;
};
