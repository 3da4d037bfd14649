// The program's run ends the process as soon as it is over: its progress is then in a store
// that was closed as usual, with no log left beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Store.h"
#include "game/GameRun.h"
#include "tests/engine/store/AsUser.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(EndOfRun, ARunThatEndsTheProcessLeavesItsProgressInAClosedStore) {
    TempDir dir;
    const fs::path data = dir / "data";
    ChildResult r = runInChild(false, [&](int) {
        GameOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.seconds = 1;
        o.seedGiven = true;
        o.seed = 7;
        o.level = 4;
        return GameRun::Play(o, {}, GameRun::End::Process);
    });
    EXPECT_EQ(r.exitCode, 0);
    const fs::path file = data / "progress.db";
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "the store was not closed";
    EXPECT_FALSE(fs::exists(file.string() + "-shm")) << "the store was not closed";
    auto opened = eng::Store::openReadOnly(file);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->getInt("VIP"), 1) << "the first start's grant";
    EXPECT_EQ(opened.store->getInt("Cash"), 300);
}

}  // namespace
