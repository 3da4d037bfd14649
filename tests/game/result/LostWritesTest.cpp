// A run whose writes the disk refuses shows the notice, keeps trying, and a headless run that
// ends with progress unsaved says so by its exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/store/Store.h"
#include "game/GameRun.h"
#include "game/ui/menus/SaveNotice.h"
#include "tests/engine/store/AsUser.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Plays `seconds` headless with no room on the disk for `fullFor` seconds of game time from
// the start; the child tells on its pipe whether the notice showed and whether it was showing
// at the end.
ChildResult playWithAFullDisk(const fs::path& data, float seconds, float fullFor) {
    return runInChild(false, [&](int fd) {
        GameOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.seconds = seconds;
        o.seedGiven = true;
        o.seed = 7;
        bool shown = false, showing = false;
        rlimit open{};
        getrlimit(RLIMIT_FSIZE, &open);
        const int code = GameRun::Play(o, [&](eng::App& app) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit full = open;
            full.rlim_cur = 0;  // the file exists: nothing more fits
            setrlimit(RLIMIT_FSIZE, &full);
            app.beforeFrame.push_back([&](eng::World& w) {
                if (w.clock().realtimeSinceStartup() >= fullFor) setrlimit(RLIMIT_FSIZE, &open);
                showing = SaveNotice::Get().Showing();
                shown = shown || showing;
            });
        });
        writeAllTo(fd, std::string(shown ? "shown" : "hidden") + (showing ? " showing" : " gone"));
        return code;
    });
}

TEST(LostWrites, AHeadlessRunThatCouldNotSaveExitsNonZero) {
    TempDir dir;
    ChildResult r = playWithAFullDisk(dir / "data", 3, 1e9f);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "shown showing");
    // Nothing of the run reached the file, and the file is still a good store.
    auto opened = eng::Store::openReadOnly(dir / "data" / "progress.db");
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_FALSE(opened.store->hasKey("VIP"));
}

TEST(LostWrites, WritesRefusedForAWhileReachTheFileWhenSpaceReturns) {
    TempDir dir;
    ChildResult r = playWithAFullDisk(dir / "data", 6, 1.5f);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "shown gone");
    auto opened = eng::Store::openReadOnly(dir / "data" / "progress.db");
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->getInt("VIP"), 1) << "the first start's grant was saved in the end";
    EXPECT_EQ(opened.store->getInt("Cash"), 300);
}

}  // namespace
