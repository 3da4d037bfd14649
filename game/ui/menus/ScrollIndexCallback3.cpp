/*
 * Fills a list cell from the store and the data tables and runs the one action its button may
 * take. A new position enters through ScrollCellIndex, which stops the old ticker, unbinds the
 * click and hands over to the set-up for the cell's type; the set-up binds an action only when the
 * row can be used. A tap then goes through onClicked to the matching handler. The reward handlers
 * ask GameData to take or claim first, so a stale cell is redrawn instead of paying. A draw row
 * also repaints itself every second from a routine.
 */
#include "game/ui/menus/ScrollIndexCallback3.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecyclingList.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/sound/AudioManager.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/ListPanelLinks.h"
#include "game/ui/menus/ListTexts.h"
#include "game/util/GenericFunctionsScript.h"

namespace {

constexpr std::string_view kLevelPanel = "levelPanel";
constexpr std::string_view kTaskPanel = "taskPanel";
constexpr std::string_view kAchievePanel = "achievePanel";
// Compared with the type text of the achievement rows, so it has to match the table exactly.
constexpr std::string_view kStreak = "连续通关";
constexpr int kStreakFlags = 5;

eng::Store& prefs() {
    return eng::store();
}

// A null object is skipped, so a layout that lacks a part can share the same set-up code.
void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
template <class T>
void show(const eng::Ref<T>& c, bool on) {
    if (c) c->gameObject().setActive(on);
}

// A number written into a label without touching the heap.
void setNumber(eng::ui::Label* l, int64_t v) {
    if (!l) return;
    // The longest int64_t takes 20 characters with its sign, so to_chars has room enough. It
    // writes no terminator, which is why the length comes from end.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    l->setText(std::string_view(buf, static_cast<size_t>(end - buf)));
}

int32_t addCash(int32_t cash, int32_t amount) {
    // The sum is made in 64 bits and capped: 2147483600 plus 500 stays at 2147483647 instead of
    // wrapping to a negative balance. A negative amount counts as 0.
    const int64_t sum = int64_t{cash} + std::max(amount, 0);
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// After a claim: the top bar shows the new cash and the home screen's marker its new state.
void afterPayment() {
    // The cash is read back from the store, so a payment has to be written there before this runs.
    if (ListPanelLinks* links = ListPanelLinks::Current())
        links->ShowCash(prefs().getInt(StoreKey::Cash));
    if (HomePanelControl::Instance) HomePanelControl::Instance->CheckForButtonState();
}

bool videosOffered() {
    ListPanelLinks* links = ListPanelLinks::Current();
    return links && links->VideosOffered();
}

// The recycling list that shows a cell (the list lives on the scroll view above the content).
eng::ui::RecyclingList* listOf(eng::GameObject& cell) {
    for (eng::GameObject* o = cell.parent(); o; o = o->parent())
        if (auto* list = o->getComponent<eng::ui::RecyclingList>()) return list;
    return nullptr;
}

// One level chosen per scene: further taps wait for the reload.
eng::Ref<eng::Component> g_levelChosen;

}  // namespace

// ---- kinds --------------------------------------------------------------------------------

int ScrollIndexCallback3::TaskPicture(std::string_view kind) {
    if (kind == "通关") return 0;
    if (kind == "抽奖") return 1;
    if (kind == "视频") return 7;
    return -1;
}

int ScrollIndexCallback3::AchievementPicture(std::string_view kind) {
    struct Kind {
        std::string_view kind;
        int picture;
    };
    static constexpr Kind kinds[] = {
        {"星星", 0}, {"连续通关", 0}, {"关卡", 0}, {"闯红绿", 0}, {"车辆", 1}, {"特效", 1},
        {"消防", 2}, {"医护", 3},     {"运输", 4}, {"接客", 5},   {"警察", 6},
    };
    for (const Kind& k : kinds)
        if (k.kind == kind) return k.picture;
    // SetAchievePanel takes -1 as a kind it cannot count: the cell gets picture 0 but no progress
    // and no claim.
    return -1;
}

float ScrollIndexCallback3::Progress(int32_t count, int32_t target) {
    // This branch keeps a target of 0 out of the division: 0 of 0 is full, -1 of 0 is empty.
    // Below, 3 of 10 gives 0.3 and 12 of 10 is held at 1.
    if (target <= 0) return count >= target ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f);
}

// ---- the click ----------------------------------------------------------------------------

eng::ui::Button* ScrollIndexCallback3::clickButton() const {
    if (type == kLevelPanel) return gameObject().getComponent<eng::ui::Button>();
    return imageButton ? imageButton->gameObject().getComponent<eng::ui::Button>() : nullptr;
}

void ScrollIndexCallback3::listen() {
    // Runs from awake and again on each set-up, since type or imageButton may have changed in
    // between. The same button is left alone; a different one gets the listener after it is taken
    // off the old one, so a tap runs onClicked once.
    eng::ui::Button* b = clickButton();
    if (b == listening_.button.get()) return;
    if (listening_.button) listening_.button->onClick.remove(listening_.id);
    listening_.button = b;
    listening_.id = 0;
    if (!b) return;
    // One listener for the cell's whole life; each set-up only chooses what it runs.
    listening_.id = b->onClick.add([self = eng::Ref<ScrollIndexCallback3>(this)] {
        if (self) self->onClicked();
    });
}

void ScrollIndexCallback3::bind(Action a) {
    action_ = a;
}

void ScrollIndexCallback3::onClicked() {
    // action_ holds what the last set-up or claim left, so a row with nothing to claim ignores a
    // click even if its button lets one through.
    switch (action_) {
        case Action::Level:
            OnBtnClick();
            break;
        case Action::TaskReward:
            OnTaskRewardBtnClick();
            break;
        case Action::Achievement:
            OnAchievementBtnClick();
            break;
        case Action::LuckyDraw:
            OnTodayLuckDrawBtnClick();
            break;
        case Action::None:
            break;
    }
}

void ScrollIndexCallback3::awake() {
    listen();
}

void ScrollIndexCallback3::onDestroy() {
    if (listening_.button) listening_.button->onClick.remove(listening_.id);
    listening_.button = nullptr;
}

// ---- set-up -------------------------------------------------------------------------------

void ScrollIndexCallback3::ScrollCellIndex(int32_t index) {
    // Whatever the cell showed before, its draw countdown and its click end here.
    stopDrawTicker();
    listen();
    // Set-ups that return early, for a position outside the table or a video task without videos,
    // rely on this None to leave the cell without a click.
    bind(Action::None);
    const int32_t n = index + 1;
    // The click handlers run later and take no argument; they read the level or row to act on from
    // here.
    levelCount = n;
    // A type that matches none of the three leaves the looks as they were, with no click action.
    if (type == kTaskPanel)
        SetTaskPanel(n);
    else if (type == kAchievePanel)
        SetAchievePanel(n);
    else if (type == kLevelPanel)
        SetLevelPanel(n);
}

void ScrollIndexCallback3::SetLevelPanel(int32_t n) {
    GameDataManager& data = GameData();
    setNumber(text.get(), n);
    // Hidden first, so each early return below leaves the star counter off.
    if (lockLevelStar) show(lockLevelStar->gameObject().parent(), false);
    // lock is the first closed level: with 8, level 7 can be tapped and level 8 cannot. A
    // lockLevel of 0 or less is not used, and GetLockLevel is asked instead.
    const int32_t lock = data.lockLevel > 0 ? data.lockLevel : data.GetLockLevel();
    eng::ui::Button* button = clickButton();
    if (n < lock) {
        if (button) button->setInteractable(true);
        bind(Action::Level);
        show(lockTransform.get(), false);
        // A level counts as passed when its star key exists, even if the value is 0. With 2 stars,
        // the objects at 0 and 1 show and the one at 2 is hidden.
        const bool passed = prefs().hasKey(StoreKey::LevelStar(n));
        show(starsParent.get(), passed);
        if (passed) {
            const int32_t stars = prefs().getInt(StoreKey::LevelStar(n));
            for (size_t i = 0; i < starsTransform.size(); ++i)
                show(starsTransform[i].get(), static_cast<int32_t>(i) < stars);
        }
        return;
    }
    show(lockTransform.get(), true);
    if (button) button->setInteractable(false);
    // A reused cell must not keep the stars of the level it showed before.
    show(starsParent.get(), false);
    // Closed levels with the same star requirement as the first closed one all show the counter;
    // those with another requirement show only the lock.
    const int32_t need = data.LevelRow(n).lockStar;
    if (need != data.LevelRow(lock).lockStar || !lockLevelStar) return;
    // The group that opens next: the stars earned towards it, of the stars it needs.
    show(lockLevelStar->gameObject().parent(), true);
    // GetNextLevelStar is taken as the stars still missing: a need of 30 with 12 missing reads
    // "18/30". More missing than needed reads as 0.
    const int64_t earned = std::max<int64_t>(int64_t{need} - data.GetNextLevelStar(), 0);
    char buf[32];
    char* end = std::to_chars(buf, buf + 12, earned).ptr;
    *end++ = '/';
    end = std::to_chars(end, buf + sizeof buf, need).ptr;
    lockLevelStar->setText(std::string_view(buf, static_cast<size_t>(end - buf)));
}

void ScrollIndexCallback3::resetRewardCell() {
    // Every part a row may change starts from the same plain state: a disabled claim button
    // with its coin and reward, no done mark, an empty bar.
    doneTween_.kill();
    show(imageFinish, false);
    show(imageButton, true);
    // The draw row hides the coin, its text and btnImage, so a cell that showed the draw before
    // needs them turned on again.
    show(imageCoin, true);
    show(textCoin, true);
    show(btnImage, true);
    show(spritesLuckDraw.get(), false);
    if (eng::ui::Button* b = clickButton()) b->setInteractable(false);
    setStyle(0);
    setProgress(0);
    // A negative value means no notice is up. Without this, a cash notice from an earlier row
    // could hold back the countdown of this one.
    noticeUntil_ = -1;
    setTextOneLine(false);
}

void ScrollIndexCallback3::setTextOneLine(bool oneLine) {
    if (!textContent) return;
    // The label's own wrap is read once, before the first change, because afterwards the label
    // holds whatever was last set here. A label built without wrap stays that way in both modes.
    if (contentWrap_ < 0) contentWrap_ = textContent->wrap ? 1 : 0;
    textContent->wrap = !oneLine && contentWrap_ == 1;
}

void ScrollIndexCallback3::showReward(int32_t reward) {
    // A negative reward pays nothing, so it shows nothing either.
    setNumber(textCoin.get(), std::max(reward, 0));
}

void ScrollIndexCallback3::SetTaskPanel(int32_t n) {
    resetRewardCell();
    GameDataManager& data = GameData();
    if (n < 1 || n > static_cast<int32_t>(data.tasksData.size())) {
        if (textContent) textContent->setText("");
        return;
    }
    const TaskData& task = data.tasksData[static_cast<size_t>(n - 1)];
    if (textContent) textContent->setText(Strings::pick(task.taskContent, task.taskContentEn));
    showReward(task.reward);
    // The target comes from taskContent even when the English text is on screen, so both languages
    // count to the same number.
    const int32_t target = GameDataManager::ContentTarget(task.taskContent);
    const int picture = TaskPicture(task.taskType);
    // An unknown kind borrows picture 0. No branch below matches it, so its button stays disabled
    // and unbound.
    setPicture(picture < 0 ? 0 : picture);
    if (task.taskType == "通关") {
        const int32_t c = data.GetTodayPassLevel();
        setProgress(Progress(c, target));
        SetTaskRewardBtnState(n, target, c);
    } else if (task.taskType == "视频") {
        if (!videosOffered()) {
            // No videos here: nothing to count and nothing to claim, whatever the cell was.
            if (textContent) textContent->setText(Strings::get(ListTexts::kComingSoon));
            return;
        }
        const int32_t c = prefs().getInt(StoreKey::TodayAdVedio);
        setProgress(Progress(c, target));
        SetTaskRewardBtnState(n, target, c);
    } else if (task.taskType == "抽奖") {
        if (imageButton && !spritesButton.empty()) imageButton->sprite = spritesButton[0];
        // Painted once right away, because drawTicks waits a second before its first repaint.
        TodayLuckDrawItem();
        drawTicker_ = eng::startRoutine(this, drawTicks());
    }
}

void ScrollIndexCallback3::SetTaskRewardBtnState(int32_t n, int32_t targetCount,
                                                 int32_t currentCount) {
    // The claimed mark is checked before the count, so a paid row shows as done whatever the count
    // is now.
    if (prefs().getInt(StoreKey::TaskReward(n)) == 1) {
        showDone(true);
        return;
    }
    showDone(false);
    // The button, the action and the colours follow this one test, so they cannot disagree. With a
    // target of 3, a count of 3 can be claimed and 2 cannot.
    const bool claimable = currentCount >= targetCount;
    if (eng::ui::Button* b = clickButton()) b->setInteractable(claimable);
    bind(claimable ? Action::TaskReward : Action::None);
    setStyle(claimable ? 1 : 0);
}

void ScrollIndexCallback3::SetAchievePanel(int32_t p) {
    resetRewardCell();
    GameDataManager& data = GameData();
    if (p < 1 || p > static_cast<int32_t>(data.achievementsDataOrder.size())) {
        if (textContent) textContent->setText("");
        return;
    }
    // p is a place in the display order, not in the table; OnAchievementBtnClick passes the same
    // place counted from 0.
    const AchievementData& a = *data.achievementsDataOrder[static_cast<size_t>(p - 1)];
    if (textContent) textContent->setText(Strings::pick(a.content, a.contentEn));
    showReward(a.reward);
    const int32_t target = GameDataManager::ContentTarget(a.content);
    const int picture = AchievementPicture(a.type);
    setPicture(picture < 0 ? 0 : picture);
    if (a.type == kStreak) {
        // The bar follows the current streak count while the claim follows a stored flag, so a
        // partly filled bar can stand beside an active claim button.
        setProgress(Progress(prefs().getInt(StoreKey::ContinuousPassCount), target));
        // Flags 0 to 4 belong to targets 5, 10, 15, 20 and 25: 15 / 5 - 1 is 2. A target below 5,
        // or of 30 and more, has no flag and reads as not reached.
        const int32_t k = target / 5 - 1;
        const int32_t flag =
            k >= 0 && k < kStreakFlags ? prefs().getInt(StoreKey::ContinuousPassFlag(k)) : 0;
        SetContinuousPassBtnState(p, flag);
    } else if (picture >= 0) {
        const int32_t c = data.AchievementCount(a);
        setProgress(Progress(c, target));
        SetRewardBtnState(p, target, c);
    }
}

namespace {
// The record at a display position is done when it sits in the claimed group at the end of
// the ordering, or was claimed in this scene.
bool achievementDone(int32_t p) {
    const GameDataManager& data = GameData();
    const int32_t n = static_cast<int32_t>(data.achievementsDataOrder.size());
    const int32_t f = static_cast<int32_t>(data.achievementFinish.size());
    // With 20 records and 3 of them finished, positions 18, 19 and 20 are the claimed group.
    if (p > n - f) return true;
    return p >= 1 && p <= n && data.achievementsDataOrder[static_cast<size_t>(p - 1)]->finish;
}
}  // namespace

void ScrollIndexCallback3::SetRewardBtnState(int32_t p, int32_t targetCount, int32_t currentCount) {
    if (achievementDone(p)) {
        showDone(true);
        return;
    }
    showDone(false);
    const bool claimable = currentCount >= targetCount;
    if (eng::ui::Button* b = clickButton()) b->setInteractable(claimable);
    bind(claimable ? Action::Achievement : Action::None);
    setStyle(claimable ? 1 : 0);
}

void ScrollIndexCallback3::SetContinuousPassBtnState(int32_t p, int32_t currentCount) {
    // The streak kind is claimable once its flag was ever written: a flag of 1 against 1.
    SetRewardBtnState(p, 1, currentCount > 0 ? 1 : 0);
}

// ---- the daily draw -----------------------------------------------------------------------

eng::Routine ScrollIndexCallback3::drawTicks() {
    for (;;) {
        // The loop has no exit of its own; ScrollCellIndex ends it through stopDrawTicker when the
        // cell gets another row.
        co_await eng::WaitSeconds{1};
        TodayLuckDrawItem();
    }
}

void ScrollIndexCallback3::stopDrawTicker() {
    if (drawTicker_) eng::stopRoutine(drawTicker_);
    drawTicker_ = {};
}

void ScrollIndexCallback3::TodayLuckDrawItem() {
    // e is used as the seconds since the stored draw: 21600 fills a quarter of the bar and leaves
    // 64800 for the countdown, which is 18 hours.
    const int32_t e =
        GenericFunctionsScript::DateStringFromNow(prefs().getString(StoreKey::TodayLuckDraw));
    const bool notice = noticeUntil_ >= 0 && gameObject().world().clock().time < noticeUntil_;
    setProgress(static_cast<float>(e) / kDayWait);
    eng::ui::Button* b = clickButton();
    // The draw opens at 86400; at 86399 the countdown still shows one second.
    if (e > kDayWait - 1) {
        if (textContent) {
            setTextOneLine(false);
            textContent->setText(Strings::get(ListTexts::kFreeDraw));
        }
        // e may be far beyond a day, so the bar is set to exactly full.
        setProgress(1);
        if (b) b->setInteractable(true);
        if (imageButton && spritesButton.size() > 1) imageButton->sprite = spritesButton[1];
        bind(Action::LuckyDraw);
    } else {
        // During the cash notice only the text is left alone; the bar and the button still update
        // on each tick.
        if (textContent && !notice) {
            setTextOneLine(true);
            textContent->setText(ListTexts::Countdown(kDayWait - e));
        }
        if (b) b->setInteractable(false);
        if (imageButton && !spritesButton.empty()) imageButton->sprite = spritesButton[0];
        bind(Action::None);
    }
    show(spritesLuckDraw.get(), true);
    show(btnImage, false);
    show(textCoin, false);
    show(imageCoin, false);
}

void ScrollIndexCallback3::OnTodayLuckDrawBtnClick() {
    AudioManager::Play("Button", 0.5f);
    // The draw's stamp and its prize reach the store together.
    eng::Store::Batch draw(prefs());
    GameDataManager& data = GameData();
    // A null links makes carLeft false, so the draw pays cash. The calls on links further down are
    // reached only when carLeft is true.
    ListPanelLinks* links = ListPanelLinks::Current();
    // Nothing left to win in the garage: the draw still counts, and pays cash instead.
    const bool carLeft = links && links->HasLockedNormalCar();
    // TakeLuckyDraw has the last word on whether a draw is due; a refusal repaints the cell and
    // pays nothing.
    if (!data.TakeLuckyDraw()) {
        TodayLuckDrawItem();
        return;
    }
    if (imageButton && !spritesButton.empty()) imageButton->sprite = spritesButton[0];
    if (!carLeft) {
        payDrawInCash();
        // Repainted before the message is written: noticeUntil_ is not set yet, so doing this
        // afterwards could replace the message with the countdown.
        TodayLuckDrawItem();
        if (textContent) {
            setTextOneLine(false);
            textContent->setText(
                Strings::format(ListTexts::kPaidInCash, {std::to_string(kDrawCashInstead)}));
        }
        noticeUntil_ = gameObject().world().clock().time + kNoticeSeconds;
        return;
    }
    TodayLuckDrawItem();
    links->CloseTaskAchievePanel();
    links->OpenGarage();
    // The garage knows its cars best: should it find none to unlock after all, the draw still
    // pays (the garage says why).
    if (!links->RewardUnlockRandomColor()) payDrawInCash();
}

void ScrollIndexCallback3::payDrawInCash() {
    prefs().setInt(StoreKey::Cash, addCash(prefs().getInt(StoreKey::Cash), kDrawCashInstead));
    afterPayment();
}

// ---- claims -------------------------------------------------------------------------------

void ScrollIndexCallback3::OnTaskRewardBtnClick() {
    AudioManager::Play("Button", 0.5f);
    // The store decides at the moment of the click: a second press, or a press on a cell that
    // was reused meanwhile, finds the task claimed and pays nothing.
    if (!GameData().ClaimTask(levelCount, videosOffered())) {
        // A refused claim rebuilds the cell from the present data, so the button matches what is
        // stored now.
        SetTaskPanel(levelCount);
        return;
    }
    // The action is dropped before the new looks appear, so another tap on this cell finds nothing
    // to run.
    bind(Action::None);
    afterPayment();
    playDone();
}

void ScrollIndexCallback3::OnAchievementBtnClick() {
    AudioManager::Play("Button", 0.5f);
    // The claim takes a 0-based place. The lower bound keeps an unset levelCount of 0 from
    // becoming a huge size_t.
    if (!GameData().ClaimAchievement(static_cast<size_t>(std::max(levelCount - 1, 0)))) {
        SetAchievePanel(levelCount);
        return;
    }
    bind(Action::None);
    afterPayment();
    // Rows with the same text were claimed with this one: their cells show it now.
    if (eng::ui::RecyclingList* list = listOf(gameObject())) list->refreshCells();
    // Refreshing may set up this cell too, which kills doneTween_ and shows the mark at rest, so
    // the animation has to start after it.
    playDone();
}

void ScrollIndexCallback3::showDone(bool done) {
    // A running animation is ended first, or it would go on changing the scale set below. That
    // scale, 0.8, is also where playDone finishes, so a mark shown at once and an animated one end
    // up the same size.
    doneTween_.kill();
    show(imageButton, !done);
    show(imageFinish, done);
    if (done && imageFinish) imageFinish->gameObject().transform().setLocalScale(0.8f);
}

void ScrollIndexCallback3::playDone() {
    showDone(true);
    if (!imageFinish) return;
    eng::GameObject* mark = &imageFinish->gameObject();
    // The mark starts from nothing, grows past its resting size to 0.95 in 0.3 seconds and settles
    // at 0.8 in another 0.1.
    mark->transform().setLocalScale(0.0f);
    doneTween_ = eng::sequence()
                     .append(eng::tweenScale(mark, {0.95f, 0.95f}, 0.3f))
                     .append(eng::tweenScale(mark, {0.8f, 0.8f}, 0.1f));
}

// ---- levels -------------------------------------------------------------------------------

void ScrollIndexCallback3::OnBtnClick() {
    if (g_levelChosen) return;
    AudioManager::Play("Button", 0.5f);
    g_levelChosen = this;
    // The level is selected before the delayed reload, so the choice is in place when StarLevel
    // runs. During those 0.3 seconds g_levelChosen turns away taps on other cells.
    GameData().SetSelectLevel(levelCount);
    if (ListPanelLinks* links = ListPanelLinks::Current()) links->CloseLevelPanel();
    eng::invoke(
        this, [this] { StarLevel(); }, 0.3f);
}

void ScrollIndexCallback3::StarLevel() {
    eng::World& w = gameObject().world();
    // The current scene is loaded again and no level is passed along; the choice was handed to
    // GameData in OnBtnClick.
    w.loadScene(w.sceneIndex());
}

// ---- looks --------------------------------------------------------------------------------

void ScrollIndexCallback3::setStyle(int style) {
    // Each list is checked by itself, so one without an entry for this style keeps its present
    // look while the others change.
    const size_t i = static_cast<size_t>(style);
    if (textCoin && i < colorCoinText.size()) textCoin->color = colorCoinText[i];
    if (imageCoin && i < spritesCoin.size()) imageCoin->sprite = spritesCoin[i];
    if (imageButton && i < spritesButton.size()) imageButton->sprite = spritesButton[i];
}

void ScrollIndexCallback3::setPicture(int index) {
    // The sign is tested before the cast, since -1 would become a huge size_t. An index outside
    // the list leaves the earlier picture in place.
    if (imageContent && index >= 0 && static_cast<size_t>(index) < spritesContent.size())
        imageContent->sprite = spritesContent[static_cast<size_t>(index)];
}

void ScrollIndexCallback3::setProgress(float fraction) {
    if (imageProgress) imageProgress->setFillAmount(fraction);
}
