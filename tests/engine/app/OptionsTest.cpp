// The engine's part of the command line: its own options read, every other word handed on.
#include "engine/app/Options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
using Args = std::vector<std::string>;

TEST(EngineOptions, WordsTheEngineDoesNotKnowReachTheProgramInOrder) {
    // The 9 goes with --seed, which takes a value, but the 3 after the unknown --map is handed on
    // as a word of its own.
    const eng::ParsedOptions p = eng::parseOptions(
        Args{"--autopilot", "--seed", "9", "--map", "3", "m.png", "--headless", "--frobnicate"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.seed, 9u);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.rest, (Args{"--autopilot", "--map", "3", "m.png", "--frobnicate"}));
    EXPECT_TRUE(eng::parseOptions(Args{"--headless", "--log-level", "error"}).rest.empty());
}

TEST(EngineOptions, ItsOwnMalformedOptionsAreErrorsNamingTheOption) {
    for (const Args& args : {Args{"--seed", "x"}, Args{"--window", "9x9"},
                             Args{"--log-level", "verbose"}, Args{"--data-dir"}}) {
        const eng::ParsedOptions p = eng::parseOptions(args);
        // args[0] is the option at fault in each case; --data-dir is there for its missing value.
        EXPECT_NE(p.error.find(args[0]), std::string::npos) << p.error;
    }
    eng::LogLevel level = eng::LogLevel::Info;
    ASSERT_EQ(eng::parseOptions(Args{"--log-level", "warning"}).error, "");
    EXPECT_EQ(eng::parseOptions(Args{"--log-level", "warning"}).options.logLevel,
              eng::LogLevel::Warning);
    // Level names match by case: "warning" was accepted above, "Warning" is not.
    EXPECT_FALSE(eng::parseLogLevel("Warning", level));
}

TEST(EngineOptions, UsageErrorsAreLedByTheProgramsName) {
    // The name is kept between calls, so the test clears it again at the end.
    eng::setProgramName("demo");
    char* text = nullptr;
    size_t size = 0;
    std::FILE* err = open_memstream(&text, &size);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(
        eng::commandLineExit("--seed needs a whole number", false, "usage: demo\n", stdout, err),
        2);
    // The stream's text and size are settled only once it is flushed or closed, and the buffer is
    // then the caller's to free.
    std::fclose(err);
    EXPECT_EQ(std::string(text, size), "demo: --seed needs a whole number\nusage: demo\n");
    std::free(text);
    eng::setProgramName("");
}

}  // namespace
