// Writes to a store on file, as the game makes them in play, reach the file without a heap
// allocation once keys of their kind have been written: SQLite's statement runs and log appends
// take memory it has used before, and the unsaved keys are noted in room the store made. Counts
// every malloc of the process, SQLite's own included.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/SqliteHeap.h"
#include "engine/store/Store.h"
#include "tests/engine/store/TempDir.h"
#include "tools/allocdrive/CountingAllocator.h"

namespace {

using allocdrive::CountingAllocator;

struct OnFile {
    TempDir dir;
    std::unique_ptr<eng::Store> store;

    OnFile() { store = eng::Store::open(dir / "progress.db").store; }
    eng::Store& s() { return *store; }
    std::unique_ptr<eng::Store> reopen() {
        store.reset();
        return eng::Store::open(dir / "progress.db").store;
    }
};

// What one drop-off writes: counters, a cash total, the next bubble's index, a batch of them.
void playWrites(eng::Store& s, int round) {
    s.addInt("Cash", 35);
    s.setInt("inspireTextIndex", round % 7);
    s.addInt("ReceiveVisitorsCount", 1);
    s.setString("TodayLuckDraw", round % 2 ? "1766620800" : "1766707200");
    eng::Store::Batch pass(s);
    s.addInt("ContinuousPassCount", 1);
    s.setInt("LevelStar_" + std::to_string(round % 3), 1 + round % 3);
    s.setInt("isPersonalizedContentallowed", round % 2);
}

TEST(StoreWriteAllocations, WritesInPlayOfKeysWrittenBeforeAllocateNothing) {
    OnFile f;
    ASSERT_TRUE(f.store);
    ASSERT_TRUE(eng::SqliteHeap::installed());
    // Keys whose names need a string of their own are made before counting.
    const std::string levelKeys[] = {"LevelStar_0", "LevelStar_1", "LevelStar_2"};
    for (int round = 0; round < 3; ++round) playWrites(f.s(), round);

    const size_t spills = eng::SqliteHeap::spills();
    long made = 0;
    for (int round = 3; round < 40; ++round) {
        // The level-star key's text is made outside the count: it is the test's, not the store's.
        const std::string key = levelKeys[round % 3];
        CountingAllocator::start();
        f.s().addInt("Cash", 35);
        f.s().setInt("inspireTextIndex", round % 7);
        f.s().addInt("ReceiveVisitorsCount", 1);
        f.s().setString("TodayLuckDraw", round % 2 ? "1766620800" : "1766707200");
        {
            eng::Store::Batch pass(f.s());
            f.s().addInt("ContinuousPassCount", 1);
            f.s().setInt(key, 1 + round % 3);
            f.s().setInt("isPersonalizedContentallowed", round % 2);
        }
        made += CountingAllocator::stop();
    }
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(f.s().saved());
    EXPECT_EQ(eng::SqliteHeap::spills(), spills) << "SQLite went past its arena";

    auto again = f.reopen();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("Cash"), 40 * 35);
    EXPECT_EQ(again->getInt("ContinuousPassCount"), 40);
    EXPECT_EQ(again->getInt("LevelStar_0"), 1);
}

// A new player's first drop-off, guide and consent write keys the store has never held: with
// room made for them beforehand, and a deleted key's room taken by the next new one.
TEST(StoreWriteAllocations, KeysNewToTheStoreTakeTheRoomMadeForThem) {
    OnFile f;
    ASSERT_TRUE(f.store);
    f.s().setInt("Cash", 1);  // the write path has been used once
    f.s().reserveKeys(4);
    CountingAllocator::start();
    f.s().setInt("isPersonalizedContentallowed", 1);
    f.s().addInt("ReceiveVisitorsCount", 1);
    f.s().setString("inspireTextIndex", "3");
    f.s().setInt("Guide3", 1);
    f.s().deleteKey("Guide3");
    f.s().setInt("Guide4", 1);
    const long made = CountingAllocator::stop();
    EXPECT_EQ(made, 0);

    auto again = f.reopen();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("isPersonalizedContentallowed"), 1);
    EXPECT_EQ(again->getInt("ReceiveVisitorsCount"), 1);
    EXPECT_EQ(again->getString("inspireTextIndex"), "3");
    EXPECT_FALSE(again->hasKey("Guide3"));
    EXPECT_EQ(again->getInt("Guide4"), 1);
    EXPECT_EQ(again->entries().size(), 5u);
}

// The room made at open is not a limit: more unsaved keys, and longer ones, than it holds all
// reach the file in the one transaction of their batch.
TEST(StoreWriteAllocations, ABatchBeyondTheRoomMadeAtOpenReachesTheFileWhole) {
    OnFile f;
    ASSERT_TRUE(f.store);
    const std::string longTail(80, 'k');
    {
        eng::Store::Batch pass(f.s());
        for (int i = 0; i < 150; ++i) f.s().setInt("key" + std::to_string(i) + longTail, i);
        f.s().deleteKey("key7" + longTail);
        f.s().setInt("key3" + longTail, 33);  // written twice: one row
    }
    ASSERT_TRUE(f.s().saved());
    auto again = f.reopen();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->entries().size(), 149u);
    EXPECT_EQ(again->getInt("key149" + longTail), 149);
    EXPECT_EQ(again->getInt("key3" + longTail), 33);
    EXPECT_FALSE(again->hasKey("key7" + longTail));
}

// Values far larger than any size class go through the system heap and back intact; a text
// that grows and shrinks again keeps every byte.
TEST(StoreWriteAllocations, TextsLargerThanTheHeapsClassesReachTheFileIntact) {
    OnFile f;
    ASSERT_TRUE(f.store);
    std::string big(700 * 1024, ' ');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i * 7 % 26);
    f.s().setString("big", big);
    f.s().setString("mid", big.substr(0, 3000));
    f.s().setString("mid", big.substr(5, 90000));
    ASSERT_TRUE(f.s().saved());
    auto again = f.reopen();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getString("big"), big);
    EXPECT_EQ(again->getString("mid"), big.substr(5, 90000));
}

}  // namespace
