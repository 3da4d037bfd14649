// Runs part of a test in a fresh copy of the test program. A window, its GL driver and the
// display connection then live and die with that process, and nothing the test program has
// started before (threads holding locks, SDL's state) is inherited, as it would be by fork().
#pragma once

#include <functional>
#include <string>

namespace test {

// Runs the current test again in a new process (`--gtest_filter` on its own name) and, there,
// `body` in place of the rest of the test; here, returns body's exit code, or -1 after a crash or
// once `timeoutSeconds` have passed (the process is then killed). `part` names the call among
// several in one test: in the new process, the calls before the one it was started for return 0
// at once. What the test does before the call is done in both processes, so it must not depend
// on which one it is in, except through freshProcessToken().
int runInFreshProcess(const std::string& part, const std::function<int()>& body,
                      int timeoutSeconds);

// The same text in the test and in its fresh process: for names of files they share.
std::string freshProcessToken();

}  // namespace test
