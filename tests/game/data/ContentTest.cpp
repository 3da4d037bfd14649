// The shipped tables: they load, and they hold what the game's rules rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "game/data/ConfigTables.h"
#include "game/data/ContentCheck.h"
#include "game/data/GameDataManager.h"
#include "game/data/VehicleKind.h"

namespace {

// The city theme of a level number (themes change at 6, 13, 21 and every ten after that).
int cityOf(int level) {
    if (level >= 1 && level <= 5) return 0;
    if (level >= 6 && level <= 12) return 1;
    if (level >= 13 && level <= 20) return 2;
    // Level 21 gives t = 2 and city 3, level 90 gives t = 8 and city 9, and levels 91 to 100 give
    // t = 9, which wraps round to city 0. The early returns above come first because the first
    // twenty levels don't split into even tens.
    int t = ((level - 1) % 100) / 10 % 10;
    return t < 9 ? t + 1 : 0;
}

// Loads the four tables once for the whole suite and shares them through `dm`. The tests only read
// it, so they can run in any order; one that changed a row would leak into the others.
class Shipped : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        eng::Assets::setRoot({});
        dm = new GameDataManager;
        // A decode returns something that tests true when it fails, hence ASSERT_FALSE on each.
        ASSERT_FALSE(dm->DecodeLevelData());
        ASSERT_FALSE(dm->DecodeTaskData());
        ASSERT_FALSE(dm->DecodeAchievementData());
        ASSERT_FALSE(dm->DecodeTalkListData());
    }
    static void TearDownTestSuite() {
        delete dm;
        dm = nullptr;
    }
    static GameDataManager* dm;
};
GameDataManager* Shipped::dm = nullptr;

TEST_F(Shipped, PassesTheStartCheck) {
    auto e = ContentCheck::Run();
    // The message is evaluated only when the expectation fails, so `e` is not dereferenced when
    // there is no error.
    EXPECT_FALSE(e) << e->message();
}

TEST_F(Shipped, LevelsOpenInGroupsOfTenWithRisingStars) {
    const auto& rows = dm->levelsData;
    ASSERT_GE(rows.size(), 100u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].level, static_cast<int>(i) + 1);
        // The integer division finds the first row of the group: i = 17 gives 1 * 10 = 10, so
        // level 18 is compared with level 11.
        EXPECT_EQ(rows[i].lockStar, rows[i / 10 * 10].lockStar) << "one value per group of ten";
        // The rise is asked for from the third group on, by comparing the first rows of
        // neighbouring groups: level 21 against level 11, level 31 against level 21. The second
        // group has its own, looser check after the loop.
        if (i >= 20 && i % 10 == 0) {
            EXPECT_GT(rows[i].lockStar, rows[i - 10].lockStar);
        }
        // A group must be openable from the stars of the group before it.
        EXPECT_LE(rows[i].lockStar, 30);
        EXPECT_GT(rows[i].time, 0);
        // 9:59 is 599 seconds, so 600 is the first value refused.
        EXPECT_LT(rows[i].time, 600) << "the clock shows at most 9:59";
        EXPECT_TRUE(VehicleKind::Known(rows[i].car)) << rows[i].car;
    }
    // Only a difference is required between the first two groups, in either direction.
    EXPECT_NE(rows[10].lockStar, rows[0].lockStar);
}

TEST_F(Shipped, EveryCityHasSeveralVehicleKindsAndSomeNights) {
    std::map<int, std::set<std::string>> kinds;
    int nights = 0;
    for (const auto& r : dm->levelsData) {
        // Levels past 100 are left out of the city sets but still count towards the nights below.
        if (r.level <= 100) kinds[cityOf(r.level)].insert(r.car);
        nights += r.night == 1 ? 1 : 0;
    }
    // `cityOf` yields 0 to 9, so ten keys mean that no city was left without a level.
    ASSERT_EQ(kinds.size(), 10u);
    for (auto& [city, set] : kinds) EXPECT_GE(set.size(), 3u) << "city " << city;
    const int n = static_cast<int>(dm->levelsData.size());
    // Both bounds are strict and use integer division: with 100 levels, between 6 and 32 of them
    // must be nights.
    EXPECT_GT(nights, n / 20);
    EXPECT_LT(nights, n / 3);
}

TEST_F(Shipped, CrossingsAndLightsRiseWithTheLevel) {
    const auto& rows = dm->levelsData;
    for (size_t i = 1; i < rows.size(); ++i) {
        // Neighbouring levels may be equal but may not drop. The two checks after the loop make
        // sure that the values do grow from the first level to the last, since a flat table would
        // pass here.
        EXPECT_GE(rows[i].crossing, rows[i - 1].crossing) << rows[i].level;
        EXPECT_GE(rows[i].streeLigt, rows[i - 1].streeLigt) << rows[i].level;
    }
    EXPECT_GT(rows.back().crossing, rows.front().crossing);
    EXPECT_GT(rows.back().streeLigt, rows.front().streeLigt);
}

TEST_F(Shipped, TasksRiseWithinEachKind) {
    std::map<std::string, std::vector<const TaskData*>> byKind;
    // Rows are grouped by kind in table order, so the kinds may be interleaved in the table. The
    // pointers stay valid because `tasksData` is not changed here.
    for (const auto& t : dm->tasksData) byKind[t.taskType].push_back(&t);
    // This must come before the lookups: `byKind[...]` inserts an empty list for a missing kind
    // and would raise the size.
    ASSERT_EQ(byKind.size(), 3u);
    EXPECT_EQ(byKind["抽奖"].size(), 1u);
    for (const char* kind : {"通关", "视频"}) {
        const auto& list = byKind[kind];
        ASSERT_GE(list.size(), 3u) << kind;
        for (size_t i = 1; i < list.size(); ++i) {
            // The target is read out of the row's text, so rewording a task can break this order.
            // Equal targets fail as well.
            EXPECT_GT(GameDataManager::ContentTarget(list[i]->taskContent),
                      GameDataManager::ContentTarget(list[i - 1]->taskContent))
                << list[i]->taskContent;
            EXPECT_GT(list[i]->reward, list[i - 1]->reward) << list[i]->taskContent;
        }
    }
}

TEST_F(Shipped, AchievementsCoverEveryKindWithRisingTargets) {
    const char* kinds[] = {"星星", "运输", "车辆",   "连续通关", "特效", "医护",
                           "警察", "接客", "闯红绿", "消防",     "关卡"};
    std::set<std::string> texts;
    for (const char* kind : kinds) {
        std::vector<const AchievementData*> list;
        for (const auto& a : dm->achievementsData)
            if (a.type == kind) list.push_back(&a);
        ASSERT_GE(list.size(), 2u) << kind;
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t target = GameDataManager::ContentTarget(list[i]->content);
            if (std::string(kind) == "连续通关") {
                // With the strict rise checked below, a streak list can look like 5, 10, 15, 20,
                // 25 but can't go further.
                EXPECT_EQ(target % 5, 0) << list[i]->content;
                EXPECT_LE(target, 25) << "streak flags stop at 25";
            }
            // The first row has no row before it to compare with. The skip stands after the streak
            // checks so that they cover the first row too.
            if (i == 0) continue;
            EXPECT_GT(target, GameDataManager::ContentTarget(list[i - 1]->content));
            EXPECT_GT(list[i]->reward, list[i - 1]->reward);
        }
    }
    // This goes over the whole table, not kind by kind, so a text repeated under two different
    // kinds also fails; `second` is false when the set already holds the text.
    for (const auto& a : dm->achievementsData)
        EXPECT_TRUE(texts.insert(a.content).second) << "claims match by text: " << a.content;
    EXPECT_EQ(dm->achievementsDataOrder.size(), dm->achievementsData.size()) << "all listed";
}

TEST_F(Shipped, TalkHasPlentyOfLinesForEveryVehicle) {
    const std::vector<TalkListData*>* groups[] = {
        &dm->talkListTaxiData, &dm->talkListPoliceData, &dm->talkListTruckData,
        &dm->talkListAmbulanceData, &dm->talkListFireControlData};
    size_t grouped = 0;
    std::set<std::string> lines;
    for (auto* g : groups) {
        EXPECT_GE(g->size(), 12u);
        grouped += g->size();
        for (auto* row : *g) {
            EXPECT_FALSE(row->content.empty());
            // `size()` counts bytes, and a Chinese character usually takes three in UTF-8, so the
            // limit of 48 bytes is sixteen characters.
            EXPECT_LE(row->content.size(), 3u * 16) << "a short bubble: " << row->content;
            // One set serves all five groups, so a line shared by two vehicles fails just like one
            // repeated within a group.
            EXPECT_TRUE(lines.insert(row->content).second) << row->content;
        }
    }
    // The check above already fails on a row listed twice, so equal totals mean that no row was
    // left out of the groups.
    EXPECT_EQ(grouped, dm->talkListData.size()) << "every line belongs to a vehicle";
}

TEST(ContentCheck, RulesBeyondTheFormat) {
    // These tables are built by hand to break one rule at a time. Ten default-made rows fail and
    // eleven pass, so the number of rows decides here, not their contents.
    std::vector<LevelData> levels(10);
    auto e = ContentCheck::CheckLevels(levels);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->table, "config/level");
    levels.resize(11);
    EXPECT_FALSE(ContentCheck::CheckLevels(levels));

    // The second row writes its number as a Chinese numeral instead of a digit and is the one
    // refused. The error gives row 2 for index 1, so rows are counted from 1.
    std::vector<TaskData> tasks = {{"通关", "通关 3 次", "", 1}, {"通关", "通关三次", "", 1}};
    e = ContentCheck::CheckTasks(tasks);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->row, 2);
    EXPECT_EQ(e->member, "taskContent");

    // 12345678901 is above 2147483647, the largest value of the int32_t that holds a target, so a
    // text with digits can still be refused.
    std::vector<AchievementData> ach = {{"星星", "", "12345678901 颗", "", 1}};
    e = ContentCheck::CheckAchievements(ach);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->row, 1);

    std::vector<TalkListData> talk;
    for (const char* car : {"的士", "警车", "货车", "消防车"})
        for (int i = 0; i < 8; ++i) talk.push_back({car, "", "line"});
    // The other four vehicles get eight lines each, which leaves the ambulance as the only cause
    // of the error.
    for (int i = 0; i < 5; ++i) talk.push_back({"救护车", "", "line"});
    e = ContentCheck::CheckTalkList(talk);
    ASSERT_TRUE(e) << "five ambulance lines: the first drawn is the sixth";
    EXPECT_NE(e->message().find("救护车"), std::string::npos) << e->message();
    // The sixth line is enough to pass. All the lines here have the same text, so this check
    // doesn't ask for different ones; the test on the shipped table does.
    talk.push_back({"救护车", "", "line"});
    EXPECT_FALSE(ContentCheck::CheckTalkList(talk));
}

}  // namespace
