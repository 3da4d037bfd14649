#pragma once
// One cell of the level list, the task list or the achievement list. The recycling list tells
// the cell its position each time it (re)uses it; the cell then rebuilds itself from the stored
// progress and the tables, and binds its one click action. Cells keep no state of their own
// beyond their position, so a reused cell never shows what an earlier row left on it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingCell.h"

class ScrollIndexCallback3 : public eng::Cloneable<ScrollIndexCallback3>,
                             public eng::ui::RecyclingCell {
  public:
    static constexpr int32_t kDayWait = 86400;
    // Cash the draw pays when every normal car is already owned: what an early paid unlock costs.
    static constexpr int32_t kDrawCashInstead = 500;
    // How long the cell says so before its countdown comes back.
    static constexpr float kNoticeSeconds = 4;

    std::string type;  // "levelPanel", "taskPanel" or "achievePanel"
    int32_t levelCount = 0;
    eng::Ref<eng::ui::Label> text;
    eng::Ref<eng::GameObject> starsParent;
    std::vector<eng::Ref<eng::GameObject>> starsTransform;
    eng::Ref<eng::GameObject> lockTransform;
    eng::Ref<eng::ui::Label> lockLevelStar;
    eng::Ref<eng::ui::Image> imageContent;
    eng::Ref<eng::ui::Label> textContent;
    eng::Ref<eng::ui::Image> imageProgress;
    eng::Ref<eng::ui::Image> imageButton;
    eng::Ref<eng::ui::Image> imageCoin;
    eng::Ref<eng::ui::Label> textCoin;
    eng::Ref<eng::ui::Image> imageFinish;
    eng::Ref<eng::ui::Image> btnImage;
    std::vector<std::string> spritesContent;
    std::vector<std::string> spritesButton;  // [0] waiting or disabled, [1] active
    std::vector<std::string> spritesCoin;    // [0] not claimable, [1] claimable
    eng::Ref<eng::GameObject> spritesLuckDraw;
    std::vector<eng::Color> colorCoinText;  // [0] not claimable, [1] claimable
    bool todayLuckDraw = false;

    // The recycling list puts the cell at a 0-based position.
    void ScrollCellIndex(int32_t index);
    void scrollCellIndex(int index) override { ScrollCellIndex(index); }

    // Set-up steps (1-based positions).
    void SetLevelPanel(int32_t index);
    void SetTaskPanel(int32_t index);
    void SetAchievePanel(int32_t index);
    void SetTaskRewardBtnState(int32_t index, int32_t targetCount, int32_t currentCount);
    void SetRewardBtnState(int32_t index, int32_t targetCount, int32_t currentCount);
    void SetContinuousPassBtnState(int32_t index, int32_t currentCount);
    void TodayLuckDrawItem();

    // Click actions.
    void OnBtnClick();
    void OnTaskRewardBtnClick();
    void OnAchievementBtnClick();
    void OnTodayLuckDrawBtnClick();
    void StarLevel();

    // The picture index of a task or achievement kind (-1: a kind the lists do not know).
    static int TaskPicture(std::string_view kind);
    static int AchievementPicture(std::string_view kind);
    // c / T as a bar's fill: a target of zero or below is full once reached.
    static float Progress(int32_t count, int32_t target);

    enum class Action { None, Level, TaskReward, Achievement, LuckyDraw };
    // What a click on the cell runs now.
    Action boundAction() const { return action_; }
    // The button that takes the cell's click: the cell itself for levels, the claim button else.
    eng::ui::Button* clickButton() const;

    void awake() override;
    void onDestroy() override;

  private:
    void onClicked();
    void listen();
    void bind(Action a);
    void stopDrawTicker();
    void payDrawInCash();
    eng::Routine drawTicks();
    void setStyle(int style);
    void setPicture(int index);
    void showDone(bool done);
    void playDone();
    void setProgress(float fraction);
    void resetRewardCell();
    void showReward(int32_t reward);
    // The countdown stays on one line (a second line would take its seconds); every other text
    // wraps as the cell's content says.
    void setTextOneLine(bool oneLine);

    // The listener on the click button belongs to this cell alone: a copy starts without one.
    struct Listening {
        eng::Ref<eng::ui::Button> button;
        int id = 0;
        Listening() = default;
        Listening(const Listening&) {}
        Listening& operator=(const Listening&) { return *this; }
    };

    Action action_ = Action::None;
    eng::RoutineId drawTicker_;
    eng::Tween doneTween_;
    double noticeUntil_ = -1;
    int contentWrap_ = -1;  // textContent's own wrap, read the first time the cell is set up
    Listening listening_;
};
