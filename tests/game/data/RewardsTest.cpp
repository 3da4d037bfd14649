// Tasks, achievements and the daily draw: targets, states, claims and the 24-hour rule.
#include <gtest/gtest.h>

#include <climits>

#include "game/data/StoreKey.h"
#include "tests/game/data/DataFixture.h"

namespace {

using State = GameDataManager::RewardState;

// Sets up one task table and one achievement table whose rows each stand for a case, then moves
// the store's counters and claims. Tasks are addressed by their 1-based row number, achievements
// by their position in the display order, which changes with their state. A successful claim marks
// the row in the store and adds its reward to Cash.
class Rewards : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        tables["config/level"] = levelTable(20, 0, {20});
        // Rows 2 and 3 count today's passes and today's videos. Rows 1 and 5 are kinds that cannot
        // be claimed through ClaimTask. Row 4 has its digits apart: 1 and 0 join to a target of
        // 10.
        tables["config/task"] = R"([
            {"taskType":"抽奖","taskContent":"每 1 天免费抽奖一次","rewardType":"金币","reward":0},
            {"taskType":"通关","taskContent":"累计通关 3 次","rewardType":"金币","reward":100},
            {"taskType":"视频","taskContent":"观看 2 次奖励视频","rewardType":"金币","reward":50},
            {"taskType":"通关","taskContent":"从第 1 关开始，满 0 次不算","rewardType":"金币","reward":7},
            {"taskType":"签到","taskContent":"签到 1 次","rewardType":"金币","reward":9}])";
        // Rows 4 and 8 are identical, to test claims of twins. Row 5 has a kind the manager does
        // not know, one character short of row 1's. Rows 2, 3 and 7 ask for streaks of 5, 10 and
        // 30.
        tables["config/achievement"] = R"([
            {"任务类型":"星星","图标":"","任务内容":"获得 3 颗星","奖励类型":"金币","奖励数量":10},
            {"任务类型":"连续通关","图标":"","任务内容":"连续通关 5 次","奖励类型":"金币","奖励数量":20},
            {"任务类型":"连续通关","图标":"","任务内容":"连续通关 10 次","奖励类型":"金币","奖励数量":30},
            {"任务类型":"关卡","图标":"","任务内容":"通过 2 关","奖励类型":"金币","奖励数量":40},
            {"任务类型":"星","图标":"","任务内容":"获得 1 颗星","奖励类型":"金币","奖励数量":50},
            {"任务类型":"闯红绿","图标":"","任务内容":"闯红灯 1 次","奖励类型":"金币","奖励数量":60},
            {"任务类型":"连续通关","图标":"","任务内容":"连续通关 30 次","奖励类型":"金币","奖励数量":70},
            {"任务类型":"关卡","图标":"","任务内容":"通过 2 关","奖励类型":"金币","奖励数量":40}])";
        loadAll();
    }
    int cash() { return store->getInt(StoreKey::Cash); }
    // Rows (1-based) of a display list, to compare with the table.
    std::vector<int> rows(const std::vector<AchievementData*>& list) {
        std::vector<int> out;
        // The lists hold pointers into achievementsData, so subtracting the start of the table
        // gives the row index. This holds as long as the table is not refilled after the lists
        // were built.
        for (auto* a : list) out.push_back(static_cast<int>(a - dm->achievementsData.data()) + 1);
        return out;
    }
    // Turns a table row into the position that ClaimAchievement and GetAchievementState expect. It
    // compares addresses, not contents, so the identical rows 4 and 8 stay apart.
    size_t positionOfRow(int row) {
        for (size_t i = 0; i < dm->achievementsDataOrder.size(); ++i)
            if (dm->achievementsDataOrder[i] == &dm->achievementsData[row - 1]) return i;
        // An unlisted row fails the test but still returns a position, so the caller runs on and
        // later failures may follow from this one.
        ADD_FAILURE() << "row " << row << " not listed";
        return 0;
    }
};

TEST(ContentTarget, EveryDigitInOrder) {
    struct {
        const char* text;
        int32_t target;
    } cases[] = {{"累计通关 3 次", 3},
                 {"第 1 关到第 0 关", 10},
                 {"007", 7},
                 {"2147483647 次", INT32_MAX},
                 {"no digits here", INT32_MAX},      // never reached
                 {"99999999999 次", INT32_MAX},      // too big: never reached
                 {"１２ (full width)", INT32_MAX}};  // only ASCII digits count
    // The ASCII digits of the whole text are joined into one number, whatever stands between them:
    // "1" and "0" give 10, and "007" gives 7. A text without such digits, or with a number above
    // INT32_MAX, gets INT32_MAX.
    for (auto& c : cases) EXPECT_EQ(GameDataManager::ContentTarget(c.text), c.target) << c.text;
}

TEST_F(Rewards, PassTasksReachAtTheirTargetAndPayOnce) {
    store->setInt(StoreKey::Cash, 300);
    store->setInt(StoreKey::TodayPassLevel, 2);
    // 2 of 3 passes is still open, so the claim below returns false and leaves the 300 as it is.
    EXPECT_EQ(dm->GetTaskState(2, true), State::Open);
    EXPECT_FALSE(dm->ClaimTask(2, true));
    EXPECT_EQ(cash(), 300);

    dm->SaveTodayPassLevel();
    EXPECT_EQ(dm->TaskCount(2, true), 3);
    EXPECT_EQ(dm->GetTaskState(2, true), State::Reached) << "count equal to target";
    EXPECT_TRUE(dm->ClaimTask(2, true));
    EXPECT_EQ(cash(), 400);
    // The claim is remembered in the store under the row number, which is why it still holds after
    // restart() below.
    EXPECT_EQ(store->getInt(StoreKey::TaskReward(2)), 1);
    EXPECT_EQ(dm->GetTaskState(2, true), State::Claimed);
    EXPECT_FALSE(dm->ClaimTask(2, true));
    EXPECT_EQ(cash(), 400);

    restart();
    EXPECT_EQ(dm->GetTaskState(2, true), State::Claimed);
    // Three passes are counted here. A target of 1, read from the first digit alone, would already
    // be reached.
    EXPECT_EQ(dm->GetTaskState(4, true), State::Open) << "digits apart make 10";
}

TEST_F(Rewards, RewardsOnCashAtTheTopKeepItThere) {
    store->setInt(StoreKey::Cash, INT32_MAX - 50);
    store->setInt(StoreKey::TodayPassLevel, 3);
    // Only 50 fit below the limit, but the reward is 100. The claim still succeeds, and Cash stops
    // at INT32_MAX.
    EXPECT_TRUE(dm->ClaimTask(2, true));
    EXPECT_EQ(cash(), INT32_MAX);
    store->setInt(StoreKey::AllStar, 3);
    EXPECT_TRUE(dm->ClaimAchievement(positionOfRow(1)));
    EXPECT_EQ(cash(), INT32_MAX);
}

TEST_F(Rewards, VideoTasksCountGrantedVideosWhereVideosAreOffered) {
    dm->SaveTodayAdVedio();
    dm->SaveTodayAdVedio();
    // The second argument says whether videos are offered. With false the row stays open and its
    // count is -1, although the two videos are already in the store; with true the same two reach
    // the target.
    EXPECT_EQ(dm->GetTaskState(3, false), State::Open);
    EXPECT_EQ(dm->TaskCount(3, false), -1);
    EXPECT_FALSE(dm->ClaimTask(3, false));
    EXPECT_EQ(dm->GetTaskState(3, true), State::Reached);
    EXPECT_TRUE(dm->ClaimTask(3, true));
    EXPECT_EQ(cash(), 50);
}

TEST_F(Rewards, DrawTasksOtherKindsAndOtherRowsAreNeverClaimedHere) {
    store->setInt(StoreKey::TodayPassLevel, 100);
    // 100 passes would satisfy the pass targets, so the refusal comes from the rows themselves: 1
    // and 5 are other kinds, and 0, 6 and -1 lie outside the five rows.
    for (int n : {1, 5, 0, 6, -1}) {
        EXPECT_EQ(dm->GetTaskState(n, true), State::Open) << n;
        EXPECT_FALSE(dm->ClaimTask(n, true)) << n;
    }
    EXPECT_EQ(cash(), 0);
}

TEST_F(Rewards, ANegativeRewardTakesNoCashAndCashStopsAtTheLimit) {
    tables["config/task"] = R"([
        {"taskType":"通关","taskContent":"通关 1 次","rewardType":"金币","reward":-500},
        {"taskType":"通关","taskContent":"通关 1 次","rewardType":"金币","reward":2147483647}])";
    tables["config/achievement"] = R"([
        {"任务类型":"关卡","图标":"","任务内容":"通过 1 关","奖励类型":"金币","奖励数量":-9}])";
    loadAll();
    store->setInt(StoreKey::TodayPassLevel, 1);
    store->setInt(StoreKey::PassLevel, 1);
    // The display lists are made from the counters as they stand at this call, so it follows the
    // changes to PassLevel and to the table.
    dm->OrderAchievementsData();
    store->setInt(StoreKey::Cash, 300);
    // The claim counts as done even though -500 takes nothing from the 300.
    EXPECT_TRUE(dm->ClaimTask(1, true));
    EXPECT_EQ(cash(), 300);
    EXPECT_TRUE(dm->ClaimAchievement(0));
    EXPECT_EQ(cash(), 300);
    // 300 + 2147483647 does not fit into 32 bits, so Cash is held at the limit.
    EXPECT_TRUE(dm->ClaimTask(2, true));
    EXPECT_EQ(cash(), INT32_MAX) << "no wrap into a negative balance";
}

TEST_F(Rewards, AchievementsAreOrderedReachedOpenClaimed) {
    // Five passes in a row, then a wreck.
    for (int i = 0; i < 5; ++i) dm->RecordLevelPass(1, 1);
    // A wreck ends the current streak but leaves the flag for five in a row, so row 2 stays
    // reached.
    store->setInt(StoreKey::ContinuousPassCount, 0);
    restart();
    // Five one-star passes of level 1 give 5 stars, enough for row 1, and the flag for row 2. They
    // count as one passed level, so rows 4 and 8, which need 2, remain open.
    EXPECT_EQ(rows(dm->achievementReceive), (std::vector<int>{1, 2}));
    EXPECT_EQ(rows(dm->achievementUnFinish), (std::vector<int>{3, 4, 6, 7, 8}));
    EXPECT_TRUE(dm->achievementFinish.empty());
    EXPECT_EQ(rows(dm->achievementsDataOrder), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}))
        << "row 5's kind is misspelled: not listed";

    EXPECT_EQ(dm->GetAchievementState(positionOfRow(2)), State::Reached)
        << "the streak flag stays after the wreck";
    EXPECT_EQ(dm->AchievementCount(*dm->achievementsDataOrder[positionOfRow(2)]), 0)
        << "progress shows the current streak";
    EXPECT_EQ(dm->GetAchievementState(positionOfRow(3)), State::Open);
    EXPECT_EQ(dm->GetAchievementState(positionOfRow(7)), State::Open) << "30 has no flag";

    EXPECT_TRUE(dm->ClaimAchievement(positionOfRow(2)));
    EXPECT_EQ(cash(), 20);
    // The claim marks the table row at once, and its state changes with it, while the lists keep
    // their order.
    EXPECT_TRUE(dm->achievementsData[1].finish);
    EXPECT_EQ(dm->GetAchievementState(positionOfRow(2)), State::Claimed);
    EXPECT_FALSE(dm->ClaimAchievement(positionOfRow(2)));
    EXPECT_FALSE(dm->ClaimAchievement(positionOfRow(3)));
    // The list has seven entries, so a position past its end has to be refused without being used
    // as an index.
    EXPECT_FALSE(dm->ClaimAchievement(99));
    EXPECT_EQ(cash(), 20);
    // The lists change only at the next scene start.
    EXPECT_EQ(rows(dm->achievementReceive), (std::vector<int>{1, 2}));

    restart();
    // Within each of the three parts the rows keep their table order. Row 2, now claimed, moves
    // behind the open ones to position 6.
    EXPECT_EQ(rows(dm->achievementsDataOrder), (std::vector<int>{1, 3, 4, 6, 7, 8, 2}));
    EXPECT_EQ(rows(dm->achievementFinish), (std::vector<int>{2}));
    EXPECT_EQ(dm->GetAchievementState(6), State::Claimed);
}

TEST_F(Rewards, RowsWithTheSameTextAreClaimedTogether) {
    store->setInt(StoreKey::PassLevel, 2);
    // Both twins reach their target with PassLevel at 2.
    dm->OrderAchievementsData();
    EXPECT_TRUE(dm->ClaimAchievement(positionOfRow(4)));
    EXPECT_EQ(store->getInt(StoreKey::Achievement(4)), 1);
    EXPECT_EQ(store->getInt(StoreKey::Achievement(8)), 1);
    // One claim pays each twin its own reward, 40 + 40 = 80, and marks both rows, so row 8 has
    // nothing left to claim.
    EXPECT_EQ(cash(), 80);
    EXPECT_EQ(dm->GetAchievementState(positionOfRow(8)), State::Claimed);
    EXPECT_FALSE(dm->ClaimAchievement(positionOfRow(8)));
    EXPECT_EQ(cash(), 80);
}

TEST_F(Rewards, ARowClaimedBeforeIsNotPaidAgainWithItsTwin) {
    store->setInt(StoreKey::PassLevel, 2);
    store->setInt(StoreKey::Achievement(4), 1);
    dm->OrderAchievementsData();
    EXPECT_EQ(dm->GetAchievementState(positionOfRow(8)), State::Reached);
    // Row 4 carries its mark already, so this claim pays just row 8's 40 and not 80.
    EXPECT_TRUE(dm->ClaimAchievement(positionOfRow(8)));
    EXPECT_EQ(cash(), 40);
}

TEST_F(Rewards, EveryKindCountsItsOwnKey) {
    struct {
        const char* type;
        std::string_view key;
    } kinds[] = {{"星星", StoreKey::AllStar},
                 {"运输", StoreKey::TransportCount},
                 {"车辆", StoreKey::DestroyCarCount},
                 {"特效", StoreKey::PaticleCount},
                 {"医护", StoreKey::AmbulanceCount},
                 {"警察", StoreKey::PoliceCount},
                 {"接客", StoreKey::ReceiveVisitorsCount},
                 {"闯红绿", StoreKey::StreeLightCount},
                 {"消防", StoreKey::FireControlCount},
                 {"关卡", StoreKey::PassLevel}};
    for (auto& k : kinds) {
        EXPECT_EQ(GameDataManager::AchievementCountKey(k.type), k.key) << k.type;
        // A row built by hand is enough, since count and target come from its kind and its text.
        // The target is 4, so a count of 3 is short and 4 reaches it.
        AchievementData a{k.type, "", "达到 4", "", 1};
        store->setInt(k.key, 3);
        EXPECT_EQ(dm->AchievementCount(a), 3) << k.type;
        EXPECT_FALSE(dm->IsAchievementReached(a)) << k.type;
        store->setInt(k.key, 4);
        EXPECT_TRUE(dm->IsAchievementReached(a)) << k.type;
    }
    // Streaks are judged by their flags and not by a counter compared with the target, so this
    // kind is not in the list above.
    EXPECT_EQ(GameDataManager::AchievementCountKey("连续通关"), "");
    EXPECT_EQ(GameDataManager::AchievementCountKey("星"), "");
}

// Works with two times in Unix seconds: now, the clock that the tests move, and the stamp of the
// last draw, kept as text in the store. A draw is free once 86400 seconds have passed, and taking
// it writes now as the new stamp.
class LuckyDraw : public DataFixture {
  protected:
    void stamp(const std::string& s) { store->setString(StoreKey::TodayLuckDraw, s); }
};

TEST_F(LuckyDraw, WaitsFullDayFromTheLastDraw) {
    struct {
        const char* name;
        int64_t stampOffset;  // stamp = now + offset
        int32_t elapsed;
        bool available;
    } cases[] = {{"OneSecondShort", -86399, 86399, false},
                 {"ExactlyADay", -86400, 86400, true},
                 {"ThisSecond", 0, 1, false},
                 {"ClockSetBack", +5000, 1, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        stamp(std::to_string(now + c.stampOffset));
        EXPECT_EQ(dm->LuckyDrawElapsed(), c.elapsed);
        EXPECT_EQ(dm->IsLuckyDrawAvailable(), c.available);
        // TakeLuckyDraw comes after the two reads because a successful draw replaces the stamp
        // they use. A refused draw leaves it as it was.
        EXPECT_EQ(dm->TakeLuckyDraw(), c.available);
        const std::string expect = std::to_string(c.available ? now : now + c.stampOffset);
        EXPECT_EQ(store->getString(StoreKey::TodayLuckDraw), expect);
    }
}

TEST_F(LuckyDraw, ReadsTheSameClockRuleAsTheCountdownAcrossAChangeOfOffset) {
    // A place whose offset was an hour ahead of UTC in 1970 and is UTC now: the stamps were
    // written against 1970 in local time, so the countdown and the draw agree on an hour less.
    clock.offset1970 = 3600;
    stamp(std::to_string(now - 86400));
    EXPECT_EQ(dm->LuckyDrawElapsed(),
              GenericFunctionsScript::DateStringFromNow(store->getString(StoreKey::TodayLuckDraw)));
    EXPECT_EQ(dm->LuckyDrawElapsed(), 86400 - 3600);
    EXPECT_FALSE(dm->TakeLuckyDraw());
    // 82800 + 3600 gives exactly the 86400 seconds needed.
    now += 3600;
    EXPECT_TRUE(dm->TakeLuckyDraw());
    EXPECT_EQ(store->getString(StoreKey::TodayLuckDraw), std::to_string(now))
        << "the new stamp is plain Unix time";
}

TEST_F(LuckyDraw, EmptyOrUnreadableStampIsAvailableAtOnce) {
    EXPECT_TRUE(dm->IsLuckyDrawAvailable()) << "absent";
    for (const char* s : {"", "abc", "  "}) {
        // A stamp that cannot be read as a time must not block the draw, so it counts like one
        // that was never written.
        stamp(s);
        EXPECT_TRUE(dm->IsLuckyDrawAvailable()) << "'" << s << "'";
    }
}

TEST_F(LuckyDraw, AfterTakingItRepeatedTapsDoNothingForADay) {
    // Second 0 of Unix time lies far more than a day back, so the first draw is free.
    stamp("0");
    ASSERT_TRUE(dm->TakeLuckyDraw());
    const int64_t taken = now;
    for (int64_t dt : {1, 3600, 86399}) {
        now = taken + dt;
        EXPECT_FALSE(dm->TakeLuckyDraw()) << dt;
        // A refused tap must not move the stamp, or repeated taps would push the next draw further
        // and further away.
        EXPECT_EQ(store->getString(StoreKey::TodayLuckDraw), std::to_string(taken));
    }
    now = taken + 86400;
    EXPECT_TRUE(dm->TakeLuckyDraw());

    // With the clock set back, the stamp lies ahead: the draw waits a full day after it.
    const int64_t ahead = now;
    now = ahead - 7200;
    // The draw just taken wrote ahead as its stamp, which now lies two hours in the future, so the
    // floor of 1 applies.
    EXPECT_EQ(dm->LuckyDrawElapsed(), 1);
    now = ahead + 86399;
    EXPECT_FALSE(dm->IsLuckyDrawAvailable());
    now = ahead + 86400;
    EXPECT_TRUE(dm->IsLuckyDrawAvailable());
}

}  // namespace
