// Ending the process at once: what was written to the standard streams and to open C files gets
// out, and the exit code is the one given.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/app/ProcessEnd.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProcessEnd, BufferedOutputLeavesWithTheProcessAndItsCode) {
    const fs::path dir = fs::temp_directory_path() / ("process-end-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "stdout.txt", log = dir / "log.txt";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // None of these ends a line, so each is still in its buffer when the process ends.
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(100);
        std::FILE* file = std::fopen(log.c_str(), "w");
        if (!file) _exit(101);
        std::cout << "from cout, ";
        std::printf("from printf");
        std::fputs("to a file", file);
        eng::endProcessNow(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(readAll(out), "from cout, from printf");
    EXPECT_EQ(readAll(log), "to a file");
    fs::remove_all(dir);
}

}  // namespace
