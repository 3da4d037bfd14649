// The level list and the task and achievement panel on the real game scene: cell states, the
// clicks and what they pay, the daily draw's countdown in a recycled cell, the home marker.
#include "tests/game/ui/ListsFixture.h"

#include "engine/input/Input.h"
#include "engine/render/CanvasMapping.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/HomePanelControl.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

using LevelListTest = ListsFixture;

TEST_F(LevelListTest, CellsShowOpenPassedLockedAndTheGroupThatOpensNext) {
    store->setInt(StoreKey::LockLevel, 11);
    store->setInt(StoreKey::NextLevelStar, 13);
    store->setInt(StoreKey::LevelStar(2), 2);
    store->setInt(StoreKey::LevelStar(3), 3);
    loadLists();
    openLevels();
    eng::ui::RecyclingList* list = levelList();
    ASSERT_EQ(list->totalCount(), static_cast<int>(GameData().levelsData.size()));
    const int32_t need = GameData().LevelRow(11).lockStar;
    ASSERT_EQ(GameData().LevelRow(20).lockStar, need);
    ASSERT_NE(GameData().LevelRow(21).lockStar, need);

    struct Case {
        int level;
        bool locked, starsShown;
        int stars;        // star pictures shown
        const char* box;  // the box's text, or null when hidden
    };
    const std::string box = std::to_string(need - 13) + "/" + std::to_string(need);
    const Case cases[] = {
        {1, false, false, 0, nullptr},     {2, false, true, 2, nullptr},
        {3, false, true, 3, nullptr},      {10, false, false, 0, nullptr},
        {11, true, false, 0, box.c_str()}, {20, true, false, 0, box.c_str()},
        {21, true, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Cell& cell = cellAt(list, c.level - 1);
        EXPECT_EQ(cell.levelCount, c.level);
        EXPECT_EQ(cell.text->text, std::to_string(c.level));
        EXPECT_EQ(shown(cell.lockTransform.get()), c.locked);
        EXPECT_EQ(cell.clickButton()->interactable(), !c.locked);
        EXPECT_EQ(cell.boundAction(), c.locked ? Action::None : Action::Level);
        EXPECT_EQ(shown(cell.starsParent.get()), c.starsShown);
        int stars = 0;
        for (auto& s : cell.starsTransform) stars += shown(s.get()) ? 1 : 0;
        if (c.starsShown) {
            EXPECT_EQ(stars, c.stars);
        }
        eng::GameObject* boxObject = cell.lockLevelStar->gameObject().parent();
        EXPECT_EQ(shown(boxObject), c.box != nullptr);
        if (c.box) {
            EXPECT_EQ(cell.lockLevelStar->text, c.box);
        }
    }

    // One cell told one level after another keeps nothing of the one before.
    Cell& reused = cellAt(list, 2);
    reused.ScrollCellIndex(20);
    EXPECT_FALSE(shown(reused.starsParent.get())) << "a locked level shows no stars";
    EXPECT_FALSE(shown(reused.lockLevelStar->gameObject().parent()));
    reused.ScrollCellIndex(1);
    EXPECT_FALSE(shown(reused.lockTransform.get()));
    EXPECT_TRUE(shown(reused.starsTransform[1].get()));
    EXPECT_FALSE(shown(reused.starsTransform[2].get()));
}

TEST_F(LevelListTest, AClickSelectsClosesAndReloadsAfterAPause) {
    store->setInt(StoreKey::LockLevel, 11);
    loadLists(false);
    openLevels();
    GameManager* before = &gm();
    Cell& cell = cellAt(levelList(), 6);
    click(cell);
    click(cellAt(levelList(), 4));  // a second tap while the first waits changes nothing
    EXPECT_EQ(store->getInt(StoreKey::SelectLevel), 7);
    seconds(0.2f);
    EXPECT_EQ(GameManager::Instance.get(), before) << "not reloaded at once";
    seconds(0.4f);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_NE(GameManager::Instance.get(), before);
    EXPECT_EQ(gm().levelRowIndex(), 6) << "the chosen level is built";

    // Locked levels take no click.
    openLevels();
    Cell& locked = cellAt(levelList(), 30);
    click(locked);
    EXPECT_EQ(store->getInt(StoreKey::SelectLevel), 7);
}

TEST_F(LevelListTest, BothPanelsSlideInAndOutAndTheHomeScreenTakesTurns) {
    loadLists(false);
    struct Panel {
        const char* name;
        eng::ui::RectTransform* panel;
        void (GameCanvasControl::*open)();
        void (GameCanvasControl::*close)();
        float rest;  // where it waits for the next opening
    };
    const Panel panels[] = {
        {"levels", hud().LevelPanel.get(), &GameCanvasControl::OnLevelButtonPressed,
         &GameCanvasControl::OnLevelClosePressed, 300},
        {"tasks", hud().TaskAchievePanel.get(), &GameCanvasControl::OnTaskAchieveButtonPressed,
         &GameCanvasControl::OnTaskAchieveClosePressed, -800},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        eng::GameObject* backdrop = p.panel->gameObject().parent();
        (hud().*p.open)();
        EXPECT_TRUE(backdrop->activeSelf());
        seconds(0.6f);
        EXPECT_NEAR(p.panel->anchoredPosition.y, 535, 0.5f);
        EXPECT_FALSE(HomePanelControl::Instance->gameObject().activeSelf());
        (hud().*p.close)();
        EXPECT_TRUE(HomePanelControl::Instance->gameObject().activeSelf());
        seconds(0.2f);
        EXPECT_TRUE(backdrop->activeSelf()) << "still sliding away";
        seconds(0.2f);
        EXPECT_FALSE(backdrop->activeSelf());
        EXPECT_NEAR(p.panel->anchoredPosition.y, p.rest, 0.5f);
    }
}

TEST_F(LevelListTest, OneOrTenThousandRowsOpenScrollAndKeepFewCells) {
    for (int rows : {1, 10000}) {
        SCOPED_TRACE(rows);
        std::string t = "[";
        for (int l = 1; l <= rows; ++l)
            t += std::string(l > 1 ? "," : "") + "{\"level\":" + std::to_string(l) +
                 ",\"taskCount\":1,\"time\":60,\"lockStar\":" + std::to_string(l / 10) +
                 ",\"car\":\"的士\",\"Night\":0,\"Crossing\":0,\"ColourLight\":0}";
        tables["config/level"] = t + "]";
        store->setInt(StoreKey::LockLevel, 2);
        store->setInt(StoreKey::SelectLevel, 1);
        loadLists();
        openLevels();
        eng::ui::RecyclingList* list = levelList();
        ASSERT_EQ(list->totalCount(), rows);
        const size_t made = list->cellsMade();
        EXPECT_LE(made, 7u * 5u);
        list->scrollToIndex(rows / 2);
        frames(2);
        list->scrollToIndex(rows - 1);
        frames(2);
        EXPECT_EQ(list->cellsMade(), std::max<size_t>(made, list->cellsMade()));
        EXPECT_LE(list->cellsMade(), 7u * 5u);
        Cell& last = cellAt(list, rows - 1);
        EXPECT_EQ(last.levelCount, rows);
        EXPECT_EQ(shown(last.lockTransform.get()), rows > 1);
        click(cellAt(list, 0));
        EXPECT_EQ(links.levelCloses, 1);
        links.levelCloses = 0;
        seconds(0.5f);
    }
}

// ---- tasks ----------------------------------------------------------------------------------

class TaskListTest : public ListsFixture {
  protected:
    void SetUp() override {
        ListsFixture::SetUp();
        tables["config/task"] = R"([
            {"taskType":"抽奖","taskContent":"每 1 天免费抽奖一次","rewardType":"金币","reward":0},
            {"taskType":"通关","taskContent":"累计通关 3 次","rewardType":"金币","reward":100},
            {"taskType":"视频","taskContent":"观看 1 次奖励视频","rewardType":"金币","reward":50},
            {"taskType":"签到","taskContent":"每天签到","rewardType":"金币","reward":9},
            {"taskType":"通关","taskContent":"累计通关次数","rewardType":"金币","reward":-20}])";
        store->setInt(StoreKey::Cash, 1000);
        stampDraw(clock.now - 100);
    }
    void stampDraw(int64_t at) { store->setString(StoreKey::TodayLuckDraw, std::to_string(at)); }
    int32_t cash() { return store->getInt(StoreKey::Cash); }
};

TEST_F(TaskListTest, EveryKindShowsItsPictureProgressAndButtonStyle) {
    store->setInt(StoreKey::TodayPassLevel, 2);
    store->setInt(StoreKey::TodayAdVedio, 1);
    loadLists();
    openTasks();
    eng::ui::RecyclingList* list = taskList();
    ASSERT_EQ(list->totalCount(), 5);
    struct Case {
        int row;
        bool videos;
        const char* picture;
        float progress;
        Action action;
        int style;
        const char* text;  // null: the row's own text
    };
    const Case cases[] = {
        {2, false, "ui/lists/kind_pass", 2.0f / 3, Action::None, 0, nullptr},
        {3, true, "ui/lists/kind_video", 1, Action::TaskReward, 1, nullptr},
        {3, false, "ui/lists/kind_video", 0, Action::None, 0, "惊喜待续"},
        {4, false, "ui/lists/kind_pass", 0, Action::None, 0, nullptr},  // unknown kind
        {5, false, "ui/lists/kind_pass", 0, Action::None, 0, nullptr},  // no digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << (c.videos ? " videos" : ""));
        links.videos = c.videos;
        Cell& cell = cellAt(list, c.row - 1);
        cell.ScrollCellIndex(c.row - 1);
        EXPECT_EQ(cell.imageContent->sprite, c.picture);
        EXPECT_NEAR(cell.imageProgress->fillAmount(), c.progress, 1e-4);
        EXPECT_EQ(cell.boundAction(), c.action);
        EXPECT_EQ(cell.clickButton()->interactable(), c.action != Action::None);
        EXPECT_EQ(cell.imageButton->sprite, cell.spritesButton[c.style]);
        EXPECT_EQ(cell.imageCoin->sprite, cell.spritesCoin[c.style]);
        EXPECT_EQ(cell.textCoin->color, cell.colorCoinText[c.style]);
        EXPECT_TRUE(shown(cell.imageButton));
        EXPECT_FALSE(shown(cell.imageFinish));
        EXPECT_TRUE(shown(cell.imageCoin));
        const std::string row = GameData().tasksData[static_cast<size_t>(c.row - 1)].taskContent;
        EXPECT_EQ(cell.textContent->text, c.text ? std::string(c.text) : row);
    }
    EXPECT_EQ(cellAt(list, 4).textCoin->text, "0") << "a negative reward shows nothing to win";
}

TEST_F(TaskListTest, ARewardBeyond32BitsEndsTheTableThereAndThePanelStillClaims) {
    tables["config/task"] = R"([
        {"taskType":"通关","taskContent":"累计通关 1 次","rewardType":"金币","reward":100},
        {"taskType":"通关","taskContent":"累计通关 2 次","rewardType":"金币","reward":4294967296},
        {"taskType":"通关","taskContent":"累计通关 3 次","rewardType":"金币","reward":300}])";
    store->setInt(StoreKey::TodayPassLevel, 3);
    loadLists();
    openTasks();
    ASSERT_EQ(taskList()->totalCount(), 1) << "the rows before the faulty one stay";
    click(cellAt(taskList(), 0));
    EXPECT_EQ(cash(), 1100);
}

TEST_F(TaskListTest, AVideoCellWithoutVideosDropsTheButtonAReusedCellHad) {
    store->setInt(StoreKey::TodayPassLevel, 5);
    loadLists();
    openTasks();
    Cell& cell = cellAt(taskList(), 1);
    ASSERT_EQ(cell.boundAction(), Action::TaskReward);
    cell.ScrollCellIndex(2);  // the same cell reused for the video task, videos not offered
    EXPECT_EQ(cell.textContent->text, "惊喜待续");
    EXPECT_EQ(cell.boundAction(), Action::None);
    EXPECT_FALSE(cell.clickButton()->interactable());
    EXPECT_EQ(cell.imageButton->sprite, cell.spritesButton[0]);
    click(cell);
    EXPECT_EQ(cash(), 1000);
}

TEST_F(TaskListTest, AClaimPaysOnceIntoTheStoreAndTheTopBarAndShowsTheDoneMark) {
    store->setInt(StoreKey::TodayPassLevel, 3);
    loadLists(false);
    openTasks();
    Cell& cell = cellAt(taskList(), 1);
    ASSERT_EQ(cell.boundAction(), Action::TaskReward) << "count equal to target is claimable";
    click(cell);
    click(cell);  // the second press of a double tap
    EXPECT_EQ(cash(), 1100);
    EXPECT_EQ(store->getInt(StoreKey::TaskReward(2)), 1);
    EXPECT_EQ(hud().CashAmountText->text, "1100");
    EXPECT_FALSE(shown(cell.imageButton));
    EXPECT_TRUE(shown(cell.imageFinish));
    eng::Transform& mark = cell.imageFinish->gameObject().transform();
    EXPECT_LT(mark.localScale().x, 0.1f) << "the mark grows from nothing";
    seconds(0.2f);
    EXPECT_GT(mark.localScale().x, 0.5f);
    seconds(0.3f);
    EXPECT_NEAR(mark.localScale().x, 0.8f, 1e-3);

    // A press that reaches a cell set up before the claim (or reused since) is checked against
    // the store and pays nothing.
    Cell& other = cellAt(taskList(), 3);
    other.ScrollCellIndex(1);
    EXPECT_TRUE(shown(other.imageFinish)) << "claimed stays done on every set-up";
    other.OnTaskRewardBtnClick();
    EXPECT_EQ(cash(), 1100);
}

TEST_F(TaskListTest, TheDrawCountsDownEverySecondAndOpensAtADay) {
    stampDraw(clock.now - 86398);
    loadLists();
    openTasks();
    Cell& draw = cellAt(taskList(), 0);
    EXPECT_EQ(draw.imageContent->sprite, "ui/lists/kind_draw");
    EXPECT_EQ(draw.textContent->text, "0 小时 0 分 02 秒 后免费抽奖");
    EXPECT_NEAR(draw.imageProgress->fillAmount(), 86398.0f / 86400, 1e-4);
    EXPECT_FALSE(draw.clickButton()->interactable());
    EXPECT_TRUE(shown(draw.spritesLuckDraw.get()));
    EXPECT_FALSE(shown(draw.textCoin));
    EXPECT_FALSE(shown(draw.imageCoin));
    EXPECT_FALSE(shown(draw.btnImage));

    clock.now += 1;  // e = 86399: still waiting
    seconds(1.05f);
    EXPECT_EQ(draw.textContent->text, "0 小时 0 分 01 秒 后免费抽奖");
    EXPECT_EQ(draw.boundAction(), Action::None);
    clock.now += 1;  // e = 86400
    seconds(1);
    EXPECT_EQ(draw.textContent->text, "免费抽奖");
    EXPECT_FLOAT_EQ(draw.imageProgress->fillAmount(), 1);
    EXPECT_TRUE(draw.clickButton()->interactable());
    EXPECT_EQ(draw.imageButton->sprite, draw.spritesButton[1]);

    click(draw);
    EXPECT_EQ(store->getString(StoreKey::TodayLuckDraw), std::to_string(clock.now));
    EXPECT_EQ(draw.imageButton->sprite, draw.spritesButton[0]);
    EXPECT_EQ(links.taskCloses, 1);
    EXPECT_EQ(links.garageOpens, 1);
    EXPECT_EQ(links.unlocks, 1);
    // Taps after taking it do nothing for a day.
    clock.now += 86399;
    draw.OnTodayLuckDrawBtnClick();
    EXPECT_EQ(links.unlocks, 1);
    EXPECT_EQ(cash(), 1000);
}

TEST_F(TaskListTest, ARecycledDrawCellStopsItsCountdown) {
    loadLists();
    openTasks();
    Cell& cell = cellAt(taskList(), 0);
    const size_t one = routines();
    cell.ScrollCellIndex(0);
    cell.ScrollCellIndex(0);
    EXPECT_EQ(routines(), one) << "set up again, the countdown is not stacked";
    cell.ScrollCellIndex(1);  // the same cell now shows the pass task
    EXPECT_EQ(routines(), one - 1);
    clock.now += 86400;
    seconds(2.1f);
    EXPECT_EQ(cell.textContent->text, GameData().tasksData[1].taskContent);
    EXPECT_TRUE(shown(cell.imageCoin));
    EXPECT_FALSE(shown(cell.spritesLuckDraw.get()));
    EXPECT_NE(cell.boundAction(), Action::LuckyDraw);
}

TEST_F(TaskListTest, TheDrawCountdownStaysOnOneLineAtEveryWindowSize) {
    // The widest countdowns: two-digit hours; drawn at the window's pixels, where a wrapped
    // text breaks where the canvas measure does not.
    for (Language language : {Language::English, Language::Chinese})
        for (const test::ScreenSize& size : test::kScreenSizes)
            for (int32_t left : {86399, 36000}) {
                SCOPED_TRACE(std::string(size.name) +
                             (language == Language::Chinese ? " zh " : " en ") +
                             std::to_string(left));
                Strings::setLanguage(language);
                eng::Input::setScreenSize(size.pixels);
                stampDraw(clock.now - (86400 - left));
                loadLists();
                openTasks();
                Cell& draw = cellAt(taskList(), 0);
                frame();
                const eng::ui::Label& label = *draw.textContent;
                const eng::ui::UiSystem::Entry* at = nullptr;
                for (const auto& e : world.system<eng::ui::UiSystem>().layout())
                    if (e.object == &label.gameObject()) at = &e;
                ASSERT_NE(at, nullptr);
                const float k = eng::CanvasMapping::fit(size.pixels).scale;
                const test::DrawnText drawn = test::drawnText(label, at->frame.rect, k);
                EXPECT_EQ(drawn.lines(), 1) << label.text;
                // Whole pixels round the text's width: a pixel or two past the box is rounding.
                EXPECT_LE(drawn.size.x, at->frame.rect.w + 2 / k) << label.text;
                EXPECT_GE(label.fittedFontSize(), 0.75f * label.fontSize) << label.text;
            }
}

TEST_F(TaskListTest, TheDrawWithNoCarLeftPaysCashAndSaysSo) {
    stampDraw(clock.now - 86400);
    loadLists();
    links.lockedCarLeft = false;
    openTasks();
    Cell& draw = cellAt(taskList(), 0);
    click(draw);
    EXPECT_EQ(cash(), 1000 + Cell::kDrawCashInstead);
    EXPECT_EQ(links.shownCash, 1000 + Cell::kDrawCashInstead);
    EXPECT_EQ(links.garageOpens, 0);
    EXPECT_EQ(links.unlocks, 0);
    EXPECT_EQ(store->getString(StoreKey::TodayLuckDraw), std::to_string(clock.now));
    EXPECT_NE(draw.textContent->text.find(std::to_string(Cell::kDrawCashInstead)),
              std::string::npos);
    seconds(1.1f);
    EXPECT_NE(draw.textContent->text.find(std::to_string(Cell::kDrawCashInstead)),
              std::string::npos)
        << "the notice stays a moment";
    seconds(Cell::kNoticeSeconds);
    EXPECT_NE(draw.textContent->text.find("后免费抽奖"), std::string::npos);
}

TEST_F(TaskListTest, TakingTheDrawOnTheHudClosesThePanelAndUnlocksACarInTheGarage) {
    stampDraw(clock.now - 86400);
    store->setInt(StoreKey::CarId, 0);
    loadLists(false);
    openTasks();
    bool lockedBefore[18];
    for (int id = 0; id < 18; ++id) lockedBefore[id] = store->getInt(StoreKey::NormalCar(id)) != 1;
    click(cellAt(taskList(), 0));
    EXPECT_TRUE(hud().Garage->activeSelf());
    // The garage's draw ends on a car that was locked: unlocked and chosen.
    auto drawn = [&] {
        const int id = store->getInt(StoreKey::CarId);
        return id > 0 && id < 18 && lockedBefore[id] &&
               store->getInt(StoreKey::NormalCar(id)) == 1 &&
               store->getString(StoreKey::CarType) == "NormalCar";
    };
    EXPECT_TRUE(runUntil(drawn, 8));
    seconds(0.4f);  // the panel slides away
    EXPECT_FALSE(hud().TaskAchievePanel->gameObject().parent()->activeSelf());
    EXPECT_EQ(store->getInt(StoreKey::Cash), 1000) << "the free draw costs nothing";
}

TEST_F(TaskListTest, TheDrawPaysCashWhenTheGarageFindsNothingToUnlock) {
    stampDraw(clock.now - 86400);
    loadLists();
    links.unlockStarts = false;  // the garage disagrees with the first look
    openTasks();
    click(cellAt(taskList(), 0));
    EXPECT_EQ(links.garageOpens, 1);
    EXPECT_EQ(links.unlocks, 1);
    EXPECT_EQ(cash(), 1000 + Cell::kDrawCashInstead);
}

TEST_F(TaskListTest, TheCellsSpeakTheCurrentLanguage) {
    tables["config/task"] = R"([
        {"taskType":"抽奖","taskContent":"每 1 天免费抽奖一次","rewardType":"金币","reward":0},
        {"taskType":"视频","taskContent":"观看 1 次奖励视频","rewardType":"金币","reward":50,
         "en":"Watch 1 video"}])";
    stampDraw(clock.now - 86398);
    Strings::setLanguage(Language::English);
    loadLists();
    openTasks();
    EXPECT_EQ(cellAt(taskList(), 0).textContent->text, "Free draw in 0h 00m 02s");
    links.videos = true;
    Cell& video = cellAt(taskList(), 1);
    video.ScrollCellIndex(1);
    EXPECT_EQ(video.textContent->text, "Watch 1 video");
    links.videos = false;
    video.ScrollCellIndex(1);
    EXPECT_EQ(video.textContent->text, Strings::get(Language::English, "lists.coming_soon"));
}

TEST_F(TaskListTest, TheTaskButtonOpensOnTheTaskTab) {
    loadLists();
    openAchievements();
    TaskAchieveControl& tac = *TaskAchieveControl::Instance;
    EXPECT_FALSE(tac.taskPanel->activeSelf());
    EXPECT_EQ(tac.imgsTag[1]->sprite, tac.spritesTag[1]);
    hud().OnTaskAchieveClosePressed();
    seconds(0.5f);
    openTasks();
    EXPECT_TRUE(tac.taskPanel->activeSelf());
    EXPECT_FALSE(tac.achievePanel->activeSelf());
    EXPECT_EQ(tac.imgsTag[0]->sprite, tac.spritesTag[1]);
    EXPECT_EQ(tac.imgsTag[1]->sprite, tac.spritesTag[0]);
    auto labelColour = [&](int i) {
        return tac.imgsTag[static_cast<size_t>(i)]
            ->gameObject()
            .findChild("Text")
            ->getComponent<eng::ui::Label>()
            ->color;
    };
    EXPECT_EQ(labelColour(0), tac.colorsTag[1]);
    EXPECT_EQ(labelColour(1), tac.colorsTag[0]);
    // The reopened list counts the draw down again.
    Cell& draw = cellAt(taskList(), 0);
    const std::string before = draw.textContent->text;
    clock.now += 1;
    seconds(1.1f);
    EXPECT_NE(draw.textContent->text, before);
}

// ---- achievements -------------------------------------------------------------------------

class AchievementListTest : public ListsFixture {
  protected:
    void SetUp() override {
        ListsFixture::SetUp();
        tables["config/achievement"] = R"([
            {"任务类型":"关卡","图标":"","任务内容":"通过 2 关","奖励类型":"金币","奖励数量":40},
            {"任务类型":"连续通关","图标":"","任务内容":"连续通关 5 次","奖励类型":"金币","奖励数量":20},
            {"任务类型":"连续通关","图标":"","任务内容":"连续通关 10 次","奖励类型":"金币","奖励数量":30},
            {"任务类型":"消防","图标":"","任务内容":"灭火 3 次","奖励类型":"金币","奖励数量":60},
            {"任务类型":"关卡","图标":"","任务内容":"通过 2 关","奖励类型":"金币","奖励数量":40},
            {"任务类型":"特效","图标":"","任务内容":"解锁 9 次","奖励类型":"金币","奖励数量":5}])";
    }
    int32_t cash() { return store->getInt(StoreKey::Cash); }
};

TEST_F(AchievementListTest, KindsPicturesAndTheStreakRule) {
    struct Case {
        const char* kind;
        int picture;
    };
    const Case kinds[] = {{"星星", 0}, {"连续通关", 0}, {"关卡", 0}, {"闯红绿", 0},
                          {"车辆", 1}, {"特效", 1},     {"消防", 2}, {"医护", 3},
                          {"运输", 4}, {"接客", 5},     {"警察", 6}, {"星", -1}};
    for (const Case& k : kinds) EXPECT_EQ(Cell::AchievementPicture(k.kind), k.picture) << k.kind;

    // Five passes in a row, then a wreck: the target-5 streak is claimable on a bar at zero.
    store->setInt(StoreKey::ContinuousPassFlag(0), 1);
    store->setInt(StoreKey::ContinuousPassCount, 0);
    store->setInt(StoreKey::PassLevel, 1);
    loadLists();
    openAchievements();
    eng::ui::RecyclingList* list = achieveList();
    ASSERT_EQ(list->totalCount(), 6);
    // Reached first: the streak of 5; then the open rows in table order.
    Cell& streak = cellAt(list, 0);
    EXPECT_EQ(streak.textContent->text, "连续通关 5 次");
    EXPECT_EQ(streak.boundAction(), Action::Achievement);
    EXPECT_EQ(streak.imageButton->sprite, streak.spritesButton[1]);
    EXPECT_FLOAT_EQ(streak.imageProgress->fillAmount(), 0);
    Cell& ten = cellAt(list, 2);
    EXPECT_EQ(ten.textContent->text, "连续通关 10 次");
    EXPECT_EQ(ten.boundAction(), Action::None);
    Cell& fire = cellAt(list, 3);
    EXPECT_EQ(fire.imageContent->sprite, "ui/lists/kind_fire");
    EXPECT_NEAR(fire.imageProgress->fillAmount(), 0, 1e-6);
    Cell& last = cellAt(list, 5);
    EXPECT_TRUE(shown(last.imageButton)) << "none claimed: the last cell is not done";
    EXPECT_EQ(last.imageContent->sprite, "ui/lists/kind_car");
}

TEST_F(AchievementListTest, AClaimPaysOnceTakesItsTwinAndClearsTheHomeMarker) {
    store->setInt(StoreKey::PassLevel, 2);
    store->setInt(StoreKey::Cash, 10);
    loadLists();
    HomePanelControl& home = *HomePanelControl::Instance;
    home.CheckForButtonState();
    EXPECT_TRUE(home.IndicatorAchievementPanel->activeSelf());
    openAchievements();
    eng::ui::RecyclingList* list = achieveList();
    Cell& first = cellAt(list, 0);
    ASSERT_NE(list->cellAt(1), nullptr);
    Cell& twin = *list->cellAt(1)->getComponent<Cell>();
    ASSERT_EQ(first.textContent->text, "通过 2 关");
    ASSERT_EQ(twin.textContent->text, "通过 2 关");
    click(first);
    click(first);
    EXPECT_EQ(cash(), 10 + 40 + 40) << "each row with the text pays once";
    EXPECT_EQ(links.shownCash, 90);
    EXPECT_EQ(store->getInt(StoreKey::Achievement(1)), 1);
    EXPECT_EQ(store->getInt(StoreKey::Achievement(5)), 1);
    EXPECT_TRUE(shown(first.imageFinish));
    EXPECT_TRUE(shown(twin.imageFinish)) << "the twin's cell shows it at once";
    twin.OnAchievementBtnClick();
    EXPECT_EQ(cash(), 90);
    EXPECT_FALSE(home.IndicatorAchievementPanel->activeSelf());

    // After the next scene start the claimed rows sit at the end, done.
    load();
    settle();
    ListPanelLinks::Set(&links);
    openAchievements();
    list = achieveList();
    Cell& end = cellAt(list, 5);
    EXPECT_EQ(end.textContent->text, "通过 2 关");
    EXPECT_TRUE(shown(end.imageFinish));
    EXPECT_FALSE(HomePanelControl::Instance->IndicatorAchievementPanel->activeSelf());
}

}  // namespace
