/*
 * Starts the test program again with a filter on the current test and two environment variables,
 * one naming the call to serve and one holding a shared token. The child replays the test up to
 * the matching runInFreshProcess call, runs the body there and exits with its code. Meanwhile the
 * parent polls for that exit until the time is up.
 */
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace test {
namespace {

constexpr const char* kChildTest = "CURBSIDE_FRESH_PROCESS_TEST";
constexpr const char* kToken = "CURBSIDE_FRESH_PROCESS_TOKEN";

std::string currentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

// The fresh process of this test, started for the call `part` (any part if empty)?
bool inFreshProcess(const std::string& part = {}) {
    const char* name = std::getenv(kChildTest);
    if (!name) return false;
    const std::string wanted = name, test = currentTestName();
    // The slash keeps a test from matching a longer name: for "S.Load/draw", S.Load matches but
    // S.Lo does not.
    if (wanted.rfind(test + "/", 0) != 0) return false;
    return part.empty() || wanted == test + "/" + part;
}

}  // namespace

std::string freshProcessToken() {
    const char* token = std::getenv(kToken);
    // In a child this is the token its parent passed on, elsewhere the process's own id.
    if (token && inFreshProcess()) return token;
    return std::to_string(::getpid());
}

int runInFreshProcess(const std::string& part, const std::function<int()>& body,
                      int timeoutSeconds) {
    if (inFreshProcess(part)) {
        const int code = body();
        // _exit does not flush stdio, so the body's output would be lost without this.
        std::fflush(nullptr);
        _exit(code);  // no leak check or static destructors of a half-run test program
    }
    if (inFreshProcess()) return 0;  // another call's process: this call was made in the test
    const std::string test = currentTestName(), name = test + "/" + part;
    std::string self = "/proc/self/exe", filter = "--gtest_filter=" + test;
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};

    std::vector<std::string> env = {std::string(kChildTest) + "=" + name,
                                    std::string(kToken) + "=" + freshProcessToken()};
    // Inherited entries with these names are left out, or the child could read an old value
    // instead of the new one.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind(kChildTest, 0) != 0 && entry.rfind(kToken, 0) != 0) env.push_back(entry);
    }
    // Filled only once env is complete, because a growing env may move its strings and leave these
    // pointers dangling.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    // Ten polls a second: a timeout of 5 gives 50 polls. A child ended by a signal gives -1.
    for (int waited = 0; waited < timeoutSeconds * 10; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(100 * 1000);
    }
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay as a zombie.
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace test
