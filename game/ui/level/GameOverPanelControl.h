#pragma once
// The level result panel: opened by the HUD when an attempt ends. Offers the wrecked car one
// second chance per attempt (a rewarded video, with a countdown and a no-thanks way out), rates a
// pass with stars and records it, shows the run's cash with the triple-cash offer, and leaves by
// reloading the game scene.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/level/ResultHost.h"

class GameCanvasControl;
class TargetWalker;

class GameOverPanelControl : public eng::Cloneable<GameOverPanelControl> {
  public:
    static inline eng::Ref<GameOverPanelControl> Instance;

    eng::Ref<GameCanvasControl> GCC;
    eng::Ref<TargetWalker> Car;
    // The host it asks for analytics, videos and the network (none: it asks nothing).
    ResultHost* Host = nullptr;
    eng::Ref<eng::GameObject> SecondChancePanel;
    eng::Ref<eng::GameObject> NoThanksButton;  // first child: its label
    eng::Ref<eng::GameObject> LevelCompleteButton;
    eng::Ref<eng::ui::Image> FillCircle;
    float SeceondChanceCounter = 0;
    float SecondChanceMaxTime = 3;
    bool activateTimer = false;
    bool secondChanceTaken = false;
    eng::Ref<eng::ui::Label> CompleteLevelText;
    eng::Ref<eng::ui::Label> CashEarnedText;  // carries a CashAnimation
    eng::Ref<eng::ui::RectTransform> CollectedCashPanel;
    eng::Ref<eng::ui::Image> DoubleEarningButton;  // two child images
    eng::Ref<eng::ui::Image> CollectedCashButton;  // first child: its label
    bool isRewardedVideoAvailable = false;
    eng::Ref<eng::GameObject> MoneyParticle;  // burst template
    eng::Ref<eng::GameObject> MoneyText;
    eng::Ref<eng::GameObject> CashTextPanel;
    eng::Ref<eng::ui::Label> RestartCollectedText;
    eng::Ref<eng::ui::Label> RestratEarnedText;
    bool Money2XCollected = false;
    eng::Ref<eng::AudioSource> ASContinue;
    eng::Ref<eng::ui::RectTransform> StarsParent;
    std::vector<eng::Ref<eng::ui::RectTransform>> StarsTransform;
    eng::Ref<eng::ui::RectTransform> LoseTitleTransform;
    // The line under the title shown after a pass.
    eng::Ref<eng::ui::RectTransform> WinTitleTransform;
    float fProgress = 0;
    int32_t iStar = 0;

    void ResetPanel();
    void OpenLevelCompleteButton(bool levelComplete);
    void PassLevel();
    void Give3XMoney();

    // Bound to the panel's buttons.
    void OnSecondChanceButtonPressed();
    void OnNoThanksButtonPressed();
    void OnCollect2XbuttonPressed();
    void OnLevelCOmpleteButtonPressed();

    // Stars for a play time against the level's time: 3 up to 70 %, 2 up to 80 %, else 1 (also
    // for a zero level time or a ratio that is not a number).
    static int32_t StarsFor(float playSeconds, float levelSeconds);
    // The second chance is offered to a failed attempt that covered more than 40 % of the road,
    // once per attempt, in a package that allows videos.
    static bool OffersSecondChance(bool levelComplete, bool alreadyTaken, float progress,
                                   bool videosAllowed);

    // The result is on screen (the level-complete buttons have been opened) in this attempt.
    bool ResultShown() const { return resultShown_; }
    bool Opening() const { return opening_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

  private:
    eng::Routine OpeningSequence();
    void CloseSecondChance();
    bool levelComplete() const;
    bool resultShown_ = false;
    bool opening_ = false;
};
