// Faults of the disk, the folder or the process: none of them costs progress already saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/store/Store.h"
#include "tests/engine/store/AsUser.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Store;
namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only root can give files away. Otherwise nothing is needed: the child runs as the same user who
// made the file.
void giveToNobody(const fs::path& p) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
    }
}

// Every write past the current size of the folder's files fails, as on a full disk.
void fillTheDisk() {
    // Going past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error the store can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    // A soft limit of 0 refuses regular file writes at any offset. Pipes aren't covered, so the
    // child can still send its report.
    lim.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &lim);
}

// `make` and `undo` run in the test's own process, before and after the child; `inChild` runs in
// the child just before it opens the store.
struct FaultCase {
    const char* name;
    bool otherUser;  // a permission fault: root would pass it
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    std::function<void(const fs::path& dir, const fs::path& file)> undo;
    // For faults that change the whole process, such as limits and signals, and so must end with
    // the child. Null when the case needs none.
    void (*inChild)();
};

const FaultCase kFaults[] = {
    {"DiskFull", false, [](const fs::path&, const fs::path&) {},
     [](const fs::path&, const fs::path&) {}, fillTheDisk},
    {"ReadOnlyFile", true,
     [](const fs::path&, const fs::path& f) {
         // The file is given away first, so that the child is refused by the file's mode and not
         // for being another user.
         giveToNobody(f);
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     [](const fs::path&, const fs::path& f) {
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
     },
     nullptr},
    {"AnotherUsersFile", true,
     [](const fs::path&, const fs::path& f) {
         // The file stays root's with access for its owner alone, so "nobody" can neither read nor
         // write it.
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
     },
     [](const fs::path&, const fs::path&) {}, nullptr},
    {"FolderCannotBeWritten", true,
     [](const fs::path& d, const fs::path& f) {
         giveToNobody(f);
         fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
     },
     [](const fs::path& d, const fs::path&) { fs::permissions(d, fs::perms::all); }, nullptr},
    {"LogIsAFolder", false,
     [](const fs::path&, const fs::path& f) {
         // SQLite can't open a folder as its log, and the entry inside keeps the folder from being
         // removed as if it were empty.
         fs::create_directories(fs::path(f.string() + "-wal") / "inside");
     },
     [](const fs::path&, const fs::path& f) { fs::remove_all(f.string() + "-wal"); }, nullptr},
};

class StoreFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StoreFault, IsSaidInOneLineAndTheProgressIsLeftAsItIs) {
    const FaultCase& c = GetParam();
    if (c.otherUser && geteuid() != 0 && std::string(c.name) == "AnotherUsersFile")
        GTEST_SKIP() << "needs a file of another user: run the suite as root to check this";
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // "nobody" must reach the files
    const fs::path file = dir / "progress.db";
    {
        // The inner block closes the store before the fault is made, so the saved value is in the
        // main file, whose bytes are compared later, and not only in a log.
        auto r = Store::open(file);
        ASSERT_TRUE(r.store) << r.error;
        r.store->setInt("Cash", 300);
    }
    c.make(dir.path(), file);
    // `make` may have failed in an ASSERT of its own, which doesn't end this test.
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = readAll(file);

    ChildResult child = runInChild(c.otherUser, [&](int fd) {
        if (c.inChild) c.inChild();
        auto r = Store::open(file);
        // Status and message travel as one string, such as "2 " followed by the error. The checks
        // below rely on the number, so renumbering Store::Status breaks them.
        writeAllTo(fd, std::to_string(static_cast<int>(r.status)) + " " + r.error);
        return 0;
    });
    if (child.skipped) GTEST_SKIP() << "cannot switch to the user nobody; permission not checked";
    ASSERT_EQ(child.exitCode, 0) << child.output;
    EXPECT_EQ(child.output.substr(0, 2), "2 ") << "fails: " << child.output;
    // substr throws when it starts past the end; the min turns a reply that is too short into an
    // empty error, which then fails the checks.
    const std::string error = child.output.substr(std::min<size_t>(2, child.output.size()));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;

    // The fault is lifted first, so that the file can be read and opened again by the test itself.
    c.undo(dir.path(), file);
    // Unlike a damaged file, one that merely can't be used now must not be renamed to make room
    // for a fresh store.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos)
            << e.path() << " was set aside";
    EXPECT_TRUE(readAll(file) == before) << "the file is untouched";
    auto again = Store::open(file);
    ASSERT_EQ(again.status, Store::Status::Opened) << again.error;
    EXPECT_EQ(again.store->getInt("Cash"), 300) << "the progress is still there";
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFaultFiles, AFolderInTheFilesPlaceIsSaidAndLeftAsItIs) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    fs::create_directories(file / "inside");
    auto r = Store::open(file);
    EXPECT_EQ(r.status, Store::Status::Failed);
    EXPECT_NE(r.error.find("is a folder"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::exists(file / "inside"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    // Only the folder itself: it wasn't set aside and no store file was made next to it.
    EXPECT_EQ(entries, 1);
}

// A write the disk refuses stays in memory, is said once, and goes on being tried: by every
// later write and by retry(), until the disk takes it.
TEST(StoreWriteFault, RefusedWritesAreRetriedUntilTheyReachTheFile) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    // Runs in a child because the file-size limit and the ignored signal hold for the whole
    // process. Each exit code from 10 to 16 names the step that failed.
    ChildResult child = runInChild(false, [&](int fd) {
        auto r = Store::open(file);
        if (!r.store) return 10;
        Store& s = *r.store;
        s.setInt("kept", 1);
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        const rlim_t open = lim.rlim_cur;
        // The limit applies to each file by itself, so the sum of both sizes leaves each a little
        // room, while the text of 1048576 bytes runs past it. Only the soft limit is lowered, so
        // an ordinary user may raise it again.
        lim.rlim_cur =
            static_cast<rlim_t>(fs::file_size(file) + fs::file_size(dir / "progress.db-wal"));
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 11;
        s.setString("big", std::string(1 << 20, 'x'));
        if (s.saved() || s.writeError().empty()) return 12;
        writeAllTo(fd, s.writeError());
        s.setInt("later", 2);  // tries "big" again with it, and fails again
        // The new value is readable from memory although it hasn't reached the file.
        if (s.saved() || s.getInt("later") != 2) return 13;
        if (s.retry()) return 14;
        lim.rlim_cur = open;  // space is freed
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 15;
        // The order matters: retry() does the writing, and the other two then show its effect.
        if (!s.retry() || !s.saved() || !s.writeError().empty()) return 16;
        return 0;
    });
    ASSERT_EQ(child.exitCode, 0) << child.output;
    EXPECT_NE(child.output.find("keeps trying"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find('\n'), std::string::npos) << child.output;
    // Opened by another process, so these values can only come from the file.
    auto r = Store::open(file);
    ASSERT_EQ(r.status, Store::Status::Opened) << r.error;
    EXPECT_EQ(r.store->getInt("kept"), 1);
    EXPECT_EQ(r.store->getString("big").size(), 1u << 20);
    EXPECT_EQ(r.store->getInt("later"), 2);
}

// The writes of one batch reach the file together: a kill after any single write of a run (each
// key and each commit counts one) finds the batch either all there or not there at all.
TEST(StoreBatch, AKillAfterAnyWriteFindsABatchWholeOrAbsent) {
#ifdef NDEBUG
    GTEST_SKIP() << "the kill-after-writes hook is in debug builds only";
#endif
    // Writes: "before" (key, commit) = 1-2; the batch (5 keys, commit) = 3-8; "after" = 9-10.
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE("killed after write " + std::to_string(n));
        TempDir dir;
        const fs::path file = dir / "progress.db";
        ChildResult child = runInChild(false, [&](int) {
            // Set in the child alone and before the store opens, so the stores this test opens
            // itself run without the kill.
            setenv("CURBSIDE_KILL_AFTER_WRITES", std::to_string(n).c_str(), 1);
            auto r = Store::open(file);
            if (!r.store) return 10;
            Store& s = *r.store;
            s.setInt("before", 1);
            {
                Store::Batch pass(s);
                s.setInt("a", 1);
                // A delete counts as a key too: a, before, b, c and d are writes 3 to 7, and the
                // outer batch's commit is write 8.
                s.deleteKey("before");
                {
                    Store::Batch inner(s);  // ends without committing: the outer one does
                    s.setInt("b", 2);
                    s.setString("c", "three");
                }
                // The inner batch has ended, yet this still belongs to the outer one and must
                // share its commit.
                s.addInt("d", 4);
            }
            s.setInt("after", 1);
            return 0;
        });
        // Writes 1 to 10 end in a kill, reported as -1. With n = 11 the count is never reached and
        // the child finishes, which checks the undisturbed run.
        EXPECT_EQ(child.exitCode, n <= 10 ? -1 : 0);
        auto r = Store::open(file);
        ASSERT_EQ(r.status, Store::Status::Opened) << r.error;
        const Store& s = *r.store;
        const bool batch = n >= 8;
        // There from its own commit (write 2) until the batch that deletes it commits (write 8).
        // At n = 7 all five changes are made but not committed, so "before" is still found and a
        // to d aren't.
        EXPECT_EQ(s.hasKey("before"), n >= 2 && !batch);
        for (const char* k : {"a", "b", "c", "d"}) EXPECT_EQ(s.hasKey(k), batch) << k;
        EXPECT_EQ(s.hasKey("after"), n >= 10);
    }
}

}  // namespace
