// A writer killed at random moments loses no acknowledged write and leaves a readable store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/Store.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Store;

constexpr int kSlots = 37;

std::string slotKey(int i) {
    return "slot" + std::to_string(i % kSlots);
}

// The value of "odd" once iteration n has finished: set at i % 5 == 3, deleted at i % 5 == 0.
std::optional<int> oddAfter(int n) {
    for (int j = n; j >= 1; --j) {
        if (j % 5 == 3) return j;
        if (j % 5 == 0) return std::nullopt;
    }
    return std::nullopt;
}

// The child writes forever: a text slot, then the counter, then reports the counter as
// acknowledged on the pipe. Only returned writes are reported.
[[noreturn]] void writer(const std::filesystem::path& file, int ackFd, int start) {
    auto r = Store::open(file);
    if (!r.store) _exit(3);
    Store& s = *r.store;
    for (int i = start;; ++i) {
        s.setString(slotKey(i), std::to_string(i));
        if (i % 5 == 0) s.deleteKey("odd");
        if (i % 5 == 3) s.setInt("odd", i);
        s.setInt("n", i);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(StoreCrash, KilledWriterLosesNoAcknowledgedWrite) {
    TempDir dir;
    const auto file = dir / "progress.db";
    std::mt19937 rng(20240611);
    int next = 1;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writer(file, fds[1], next);
        }
        close(fds[1]);
        // Wait for the first acknowledgement, then kill at a random moment after it.
        int acked = 0, v = 0;
        ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
        acked = v;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own: " << status;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
        close(fds[0]);

        auto r = Store::open(file);
        ASSERT_EQ(r.status, Store::Status::Opened) << r.error << r.notice;
        const Store& s = *r.store;
        int n = s.getInt("n");
        // The kill may land after the counter's write and before its acknowledgement.
        ASSERT_GE(n, acked);
        ASSERT_LE(n, acked + 1);
        // Every slot holds the last value written to it up to n (slot n+1 may also be newer).
        for (int slot = 0; slot < kSlots; ++slot) {
            int last = n - ((n - slot) % kSlots + kSlots) % kSlots;
            std::string got = s.getString(slotKey(slot));
            if (slot == (n + 1) % kSlots && got == std::to_string(n + 1)) continue;
            if (last < 1) continue;  // never written
            ASSERT_EQ(got, std::to_string(last)) << "slot " << slot << " at n = " << n;
        }
        // "odd" follows its own last set or delete up to n, or iteration n + 1's.
        auto got = s.hasKey("odd") ? std::optional<int>(s.getInt("odd")) : std::nullopt;
        EXPECT_TRUE(got == oddAfter(n) || got == oddAfter(n + 1)) << "at n = " << n;
        next = n + 1;
    }
    EXPECT_GT(next, 24);
}

}  // namespace

namespace {

// A write the disk refuses (here: past the process's file-size limit) keeps the value in memory,
// is reported once, and does not break the file for the next run.
TEST(StoreCrash, ARefusedWriteIsReportedAndTheFileStaysReadable) {
    TempDir dir;
    const auto file = dir / "progress.db";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto r = eng::Store::open(file);
        if (!r.store) _exit(10);
        r.store->setInt("kept", 1);
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(
            std::filesystem::file_size(file) + std::filesystem::file_size(dir / "progress.db-wal"));
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(11);
        r.store->setString("big", std::string(1 << 20, 'x'));
        if (r.store->writeError().empty()) _exit(12);
        if (r.store->getString("big").size() != (1u << 20)) _exit(13);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto r = eng::Store::open(file);
    ASSERT_EQ(r.status, eng::Store::Status::Opened) << r.error << r.notice;
    EXPECT_EQ(r.store->getInt("kept"), 1);
    EXPECT_FALSE(r.store->hasKey("big"));
}

}  // namespace
