/*
 * Checks that one folder lock holds a folder at a time, between objects of one process and between
 * processes, and that the hold ends by release or by the holder's death. Each lock test works in
 * its own temporary folder and reads the result of acquire together with its error text. The last
 * test sets environment variables to check which data folder is chosen, with guards that put the
 * old values back.
 */
#include "engine/store/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/store/DataFolder.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::FolderLock;
namespace fs = std::filesystem;

TEST(FolderLock, OneHolderPerFolder) {
    TempDir dir;
    const fs::path folder = dir / "data" / "curbside";  // made on demand
    std::string error;
    FolderLock first;
    ASSERT_EQ(first.acquire(folder, error), FolderLock::Result::Taken) << error;

    // A lock owned by the process as a whole, as fcntl record locks are, would let this acquire
    // through; the hold must belong to the object.
    FolderLock second;
    EXPECT_EQ(second.acquire(folder, error), FolderLock::Result::Held);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_FALSE(second.locked());

    FolderLock other;
    EXPECT_EQ(other.acquire(dir / "elsewhere", error), FolderLock::Result::Taken) << error;

    // The move hands the hold over: the folder stays taken although `first` gave it up, and only
    // releasing `moved` frees it.
    FolderLock moved = std::move(first);
    EXPECT_EQ(second.acquire(folder, error), FolderLock::Result::Held);
    moved.release();
    EXPECT_EQ(second.acquire(folder, error), FolderLock::Result::Taken) << error;
}

TEST(FolderLock, DeletingWhatIsInTheFolderDoesNotFreeIt) {
    TempDir dir;
    const fs::path folder = dir / "data";
    std::string error;
    FolderLock first;
    ASSERT_EQ(first.acquire(folder, error), FolderLock::Result::Taken) << error;
    std::ofstream(folder / "progress.db") << "x";
    std::ofstream(folder / "curbside.lock") << "";
    // Even a file named like a lock is deleted here, so the hold can't rest on anything inside the
    // folder.
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    FolderLock second;
    EXPECT_EQ(second.acquire(folder, error), FolderLock::Result::Held);
    EXPECT_TRUE(fs::is_empty(folder)) << "the lock adds nothing to the folder";
}

TEST(FolderLock, AnotherProcessHoldsItUntilItIsKilled) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string e;
        FolderLock lock;
        char ok = lock.acquire(dir.path(), e) == FolderLock::Result::Taken ? 'y' : 'n';
        // Sent only after acquire has returned, so the parent's read waits for the lock without a
        // sleep.
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking forever.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');

    std::string error;
    FolderLock mine;
    EXPECT_EQ(mine.acquire(dir.path(), error), FolderLock::Result::Held);
    kill(pid, SIGKILL);
    // kill only sends the signal; the wait makes sure the child is gone before the next acquire.
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(mine.acquire(dir.path(), error), FolderLock::Result::Taken) << error;
}

TEST(FolderLock, AFolderThatCannotBeMadeFails) {
    TempDir dir;
    // A plain file can't have a folder below it, so this fails for root too, unlike a permission
    // fault.
    std::ofstream(dir / "file") << "x";
    std::string error;
    FolderLock lock;
    EXPECT_EQ(lock.acquire(dir / "file" / "sub", error), FolderLock::Result::Failed);
    EXPECT_FALSE(error.empty());
}

// Restores one environment variable at the end of a test.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // had_ tells an unset variable from one set to empty; both assignments belong to the if.
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
    }
    ~EnvGuard() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DataFolder, GivenFolderElseXdgElseHome) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(eng::DataFolder::resolve("some/dir", "curbside"), fs::path("some/dir"));
    EXPECT_EQ(eng::DataFolder::resolve("", "curbside"), fs::path("/xdg/data/curbside"));
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(eng::DataFolder::resolve("", "curbside"),
              fs::path("/home/player/.local/share/curbside"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(eng::DataFolder::resolve("", "curbside"),
              fs::path("/home/player/.local/share/curbside"));
    EXPECT_EQ(eng::DataFolder::storeFile("/d"), fs::path("/d/progress.db"));
}

}  // namespace
