// Lock level, stars towards the next level group and what a passed level writes.
#include <gtest/gtest.h>

#include <climits>

#include "game/data/StoreKey.h"
#include "tests/game/data/DataFixture.h"

namespace {

// Plays passes through the data manager and compares three things: what it returns, what it keeps
// in its own fields and what it writes to the store. RecordLevelPass writes the stars and counters
// and takes the stars off NextLevelStar, the number still missing for the next group of ten
// levels. At zero or below, the lock level rises by ten and the following group's stars are added
// to the count. ChooseNextLevel then picks the level to play and stores it. Manager and tests
// share one store, so a test sets up a case by writing keys directly.
class Progress : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Levels 11-20 need 20 stars, 21-30 need 30, 31-40 need 35.
        tables["config/level"] = levelTable(40, 0, {20, 30, 35});
        loadAll();
    }
    int get(std::string_view key) { return store->getInt(key); }

    // One pass in the main flow, as the result panel records it.
    int pass(int stars) {
        // A missing key reads as 0, so max makes the first pass on a fresh store count for level
        // 1.
        int level = std::max(1, get(StoreKey::CurrentLevel));
        dm->RecordLevelPass(level, stars);
        // ChooseNextLevel also stores its result in CurrentLevel, so the following pass() plays
        // the level returned here.
        return dm->ChooseNextLevel();
    }
};

TEST_F(Progress, AFreshStoreOpensLevelsOneToTen) {
    EXPECT_EQ(dm->GetLockLevel(), 11);
    EXPECT_EQ(get(StoreKey::LockLevel), 11);
    EXPECT_EQ(dm->lockLevel, 11);
    // This check has to come before GetNextLevelStar, which writes the key when it is missing.
    EXPECT_FALSE(store->hasKey(StoreKey::NextLevelStar));
    EXPECT_EQ(dm->GetNextLevelStar(), 20);
    EXPECT_EQ(get(StoreKey::NextLevelStar), 20);
}

TEST_F(Progress, TheFirstPassCountsAgainstLevelElevensStars) {
    // No count is stored yet, so the subtraction starts from the table's value: 20 - 3 = 17.
    EXPECT_EQ(dm->SaveNextLevelStar(3), 17);
    EXPECT_EQ(get(StoreKey::NextLevelStar), 17);
    EXPECT_EQ(dm->nextLevelStar, 17);
    EXPECT_EQ(get(StoreKey::LockLevel), 11) << "no group opens";
}

TEST_F(Progress, EnoughStarsOpenOneGroupAndTheSurplusCountsOn) {
    store->setInt(StoreKey::NextLevelStar, 2);
    EXPECT_EQ(dm->SaveNextLevelStar(3), 29);  // -1 + 30
    EXPECT_EQ(dm->lockLevel, 21);
    EXPECT_EQ(get(StoreKey::LockLevel), 21);

    // Far more stars than needed still open only one group per pass.
    store->setInt(StoreKey::NextLevelStar, 1);
    // 1 - 40 = -39 opens levels 21-30, and the 35 stars of level 31 bring the count to -4. A
    // stored count below zero is therefore a normal state.
    EXPECT_EQ(dm->SaveNextLevelStar(40), 35 - 39);
    EXPECT_EQ(dm->lockLevel, 31);
}

TEST_F(Progress, OpeningTheLastGroupStopsAtTheTablesLastLevel) {
    store->setInt(StoreKey::LockLevel, 31);
    dm->GetLockLevel();
    // 31 + 10 would be 41, past the 40 rows; a second call leaves the capped value alone.
    EXPECT_EQ(dm->SetLockLevel(), 40) << "the number of rows, not one more";
    EXPECT_EQ(dm->SetLockLevel(), 40);
}

TEST_F(Progress, SetLockLevelBeforeAnyReadStartsFromTheStoredLockLevel) {
    store->setInt(StoreKey::LockLevel, 21);
    makeManager();  // a new process whose first call opens a group
    // The cap depends on the number of rows, so the new manager reads the level table first. The
    // stored 21 gives 31; starting from a fresh store's 11 would give 21.
    dm->DecodeLevelData();
    EXPECT_EQ(dm->SetLockLevel(), 31);
}

TEST_F(Progress, AReplayWithFewerStarsKeepsTheBestButCountsItsStars) {
    dm->RecordLevelPass(4, 3);
    const int next = get(StoreKey::NextLevelStar);
    // The stars still missing go from 20 to 17 with the first pass and to 16 with the replay,
    // while AllStar grows from 3 to 4.
    dm->RecordLevelPass(4, 1);
    EXPECT_EQ(dm->GetLevelStar(4), 3);
    EXPECT_EQ(get(StoreKey::AllStar), 4);
    EXPECT_EQ(get(StoreKey::TodayPassLevel), 2);
    EXPECT_EQ(get(StoreKey::PassLevel), 1) << "only the first pass of a level";
    EXPECT_EQ(get(StoreKey::NextLevelStar), next - 1);
}

// The stars still missing run 20, 17, 15, 12, 9, 6, 3, 0 over the seven passes, and the last value
// opens a group. The restarts in between must not change this series.
TEST_F(Progress, PassesAndRestartsWorkedThrough) {
    EXPECT_EQ(pass(3), 2);  // level 1
    EXPECT_EQ(get(StoreKey::NextLevelStar), 17);
    EXPECT_EQ(pass(2), 3);  // level 2
    restart();
    // Whether or not the level list was opened, the next pass counts against the stored value.
    EXPECT_EQ(pass(3), 4);  // level 3
    EXPECT_EQ(get(StoreKey::NextLevelStar), 12);
    EXPECT_EQ(pass(3), 5);
    EXPECT_EQ(pass(3), 6);
    EXPECT_EQ(get(StoreKey::NextLevelStar), 6);
    EXPECT_EQ(get(StoreKey::ContinuousPassFlag(0)), 1) << "five passes in a row";
    store->setInt(StoreKey::ContinuousPassCount, 0);  // wrecked
    restart();
    EXPECT_EQ(pass(3), 7);
    EXPECT_EQ(pass(3), 8);
    EXPECT_EQ(get(StoreKey::NextLevelStar), 0 + 30) << "0 left opens 11-20 and counts towards 21";
    EXPECT_EQ(get(StoreKey::LockLevel), 21);
    restart();
    EXPECT_EQ(dm->lockLevel, 21);
    EXPECT_EQ(dm->GetNextLevelStar(), 30);
    EXPECT_EQ(get(StoreKey::AllStar), 20);
    EXPECT_EQ(get(StoreKey::PassLevel), 7);
    EXPECT_EQ(get(StoreKey::TodayPassLevel), 7);
    // The streak went on from the 0 written above, so just the two passes since then count, and
    // the flag for ten in a row is absent.
    EXPECT_EQ(get(StoreKey::ContinuousPassCount), 2);
    EXPECT_EQ(get(StoreKey::ContinuousPassFlag(0)), 1) << "flags stay after a wreck";
    EXPECT_FALSE(store->hasKey(StoreKey::ContinuousPassFlag(1)));
    for (int l = 1; l <= 7; ++l) EXPECT_EQ(dm->GetLevelStar(l), l == 2 ? 2 : 3) << l;
}

TEST_F(Progress, CountersAtTheTopStayThereInsteadOfWrapping) {
    const std::string_view counters[] = {StoreKey::PassLevel, StoreKey::AllStar,
                                         StoreKey::TodayPassLevel, StoreKey::ContinuousPassCount,
                                         StoreKey::TodayAdVedio};
    for (auto key : counters) store->setInt(key, INT32_MAX);
    // Taking 3 stars off would pass the lower limit, so the count stops at INT32_MIN, and only
    // then are the 30 stars of level 21 added. Without that stop the sum would be INT32_MIN + 28.
    store->setInt(StoreKey::NextLevelStar, INT32_MIN + 1);
    dm->RecordLevelPass(1, 3);
    dm->SaveTodayAdVedio();
    for (auto key : counters) EXPECT_EQ(get(key), INT32_MAX) << key;
    EXPECT_EQ(dm->lockLevel, 21) << "a group still opens";
    EXPECT_EQ(get(StoreKey::NextLevelStar), INT32_MIN + 30);

    store->setInt(StoreKey::NextLevelStar, INT32_MAX);
    dm->RecordLevelPass(1, -3);  // a negative star count must not wrap it either
    EXPECT_EQ(get(StoreKey::NextLevelStar), INT32_MAX);
}

TEST_F(Progress, StreakFlagsRiseEveryFivePasses) {
    for (int i = 1; i <= 25; ++i) {
        dm->RecordLevelPass(1, 1);
        // All five flags are looked at after each pass, so one that rises early or disappears
        // again is caught. Flag 0 appears at pass 5, flag 4 at pass 25.
        for (int k = 0; k < 5; ++k)
            ASSERT_EQ(store->hasKey(StoreKey::ContinuousPassFlag(k)), i >= 5 * (k + 1))
                << "pass " << i << " flag " << k;
    }
}

TEST_F(Progress, NextLevelIsTheFirstWithoutStarsUpToOnePastTheLock) {
    struct Case {
        int starredUpTo;
        int lock;
        int gap;  // a level left without stars (0: none)
        int next;
    } cases[] = {
        {12, 11, 0, 11},                   // all of 1..12 starred: the lock level
        {10, 11, 0, 11}, {11, 11, 0, 12},  // one past the lock level
        {20, 21, 4, 4},                    // an earlier gap comes first
        {0, 11, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("starred to " + std::to_string(c.starredUpTo) + ", lock " +
                     std::to_string(c.lock));
        // The cases share one store. Without this, level 4, starred by the third case, would hide
        // the gap of the fourth.
        for (int l = 1; l <= 40; ++l) store->deleteKey(StoreKey::LevelStar(l));
        for (int l = 1; l <= c.starredUpTo; ++l)
            if (l != c.gap) dm->SaveLevelStar(l, 1);
        store->setInt(StoreKey::LockLevel, c.lock);
        EXPECT_EQ(dm->ChooseNextLevel(), c.next);
        EXPECT_EQ(get(StoreKey::CurrentLevel), c.next);
    }
}

TEST_F(Progress, RowsPastTheEndReadTheLastRow) {
    tables["config/level"] = levelTable(100, 0, {20, 22, 24, 26, 28, 30, 32, 34, 36});
    dm->DecodeLevelData();
    // Stops the test on a wrong size, because front() and back() below need rows to exist.
    ASSERT_EQ(dm->levelsData.size(), 100u);
    // With every group open and every level starred, the main flow goes one past the table.
    store->setInt(StoreKey::LockLevel, 100);
    for (int l = 1; l <= 100; ++l) dm->SaveLevelStar(l, 2);
    const int next = dm->ChooseNextLevel();
    EXPECT_EQ(next, 101);
    // Comparing addresses shows that LevelRow hands out the table's own row and not a copy.
    // Numbers below 1 give the first row, numbers past the end the last.
    EXPECT_EQ(&dm->LevelRow(next), &dm->levelsData.back());
    EXPECT_EQ(dm->LevelRow(next).lockStar, 36);
    EXPECT_EQ(&dm->LevelRow(0), &dm->levelsData.front());
    EXPECT_EQ(&dm->LevelRow(-3), &dm->levelsData.front());
    EXPECT_EQ(&dm->LevelRow(INT32_MAX), &dm->levelsData.back());
    EXPECT_EQ(dm->LevelRow(37).level, 37);

    dm->levelsData.clear();
    EXPECT_EQ(dm->LevelRow(5).time, 0) << "an empty table reads as defaults";
}

TEST_F(Progress, PlainAccessAndSelection) {
    dm->SetSelectLevel(7);
    EXPECT_EQ(dm->GetSelectLevel(), 7);
    dm->SetDataInt("Guide1", 2);
    EXPECT_EQ(dm->GetDataInt("Guide1"), 2);
    EXPECT_EQ(dm->GetDataInt("never"), 0);
    dm->SaveAllStar(5);
    EXPECT_EQ(dm->GetAllStar(), 5);
    dm->SaveTodayPassLevel();
    EXPECT_EQ(dm->GetTodayPassLevel(), 1);
    dm->SaveTodayAdVedio();
    dm->SaveTodayAdVedio();
    EXPECT_EQ(get(StoreKey::TodayAdVedio), 2);
}

}  // namespace
