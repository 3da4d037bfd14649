// The command line: every option of the engine and of the game, and malformed lines that exit 2
// naming the option.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/GameOptions.h"

namespace {
using Args = std::vector<std::string>;

// The exit code of `CommandLineExit` and what it writes to its error stream (`toErr`) or its
// output stream; the other one stays the real one.
struct Written {
    int exit;
    std::string text;
};
// Runs `CommandLineExit` with one of its two streams replaced by a memory buffer and returns what
// was written there together with the exit code.
Written exitWriting(const GameOptions::Parsed& p, bool toErr) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    // -100 differs from the codes the tests expect (-1, 0 and 2), so a failed setup can't pass for
    // a result.
    if (!stream) return {-100, "open_memstream failed"};
    const int exit = toErr ? GameOptions::CommandLineExit(p, stdout, stream)
                           : GameOptions::CommandLineExit(p, stream, stderr);
    // The stream has to be closed before `text` and `size` are read, as they are only brought up
    // to date by a flush or a close. The buffer then belongs to the caller, so it is copied into
    // the string first and freed after.
    std::fclose(stream);
    Written w{exit, std::string(text, size)};
    std::free(text);
    return w;
}

TEST(Options, DefaultsWithNoArguments) {
    GameOptions::Parsed p = GameOptions::Parse(Args{});
    ASSERT_TRUE(p.error.empty());
    const GameOptions& o = p.options;
    EXPECT_EQ(o.dataDir, "");
    EXPECT_EQ(o.seed, 1u);
    // The seed has a usable default of 1, so this flag is what tells an untouched seed from an
    // explicit `--seed 1`.
    EXPECT_FALSE(o.seedGiven);
    // 0 stands for no level chosen. It can't be confused with a typed value, because `--level 0`
    // is refused as malformed; the same goes for `mapLevel` below.
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_FALSE(o.fullscreen || o.headless || o.autopilot || o.offline || o.dumpStore);
    // A negative value means that no time was given. Zero can't serve for that, since `--seconds
    // 0` is accepted.
    EXPECT_LT(o.seconds, 0);
    EXPECT_EQ(o.levels, 1);
    EXPECT_EQ(o.package, "AD");
    EXPECT_EQ(o.mapLevel, 0);
}

TEST(Options, EveryOptionIsRead) {
    // All the options go into a single line, so this also shows that none of them swallows the one
    // after it. `--map` is the one that takes two values, a level and a file.
    GameOptions::Parsed p =
        GameOptions::Parse(Args{"--data-dir",   "/tmp/d",     "--seed",    "18446744073709551615",
                                "--level",      "61",         "--window",  "720x1280",
                                "--fullscreen", "--headless", "--seconds", "12.5",
                                "--screenshot", "shot.png",   "--input",   "touches.txt",
                                "--autopilot",  "--levels",   "4",         "--report",
                                "r.jsonl",      "--package",  "WHITE",     "--offline",
                                "--map",        "3",          "map.png",   "--dump-store"});
    ASSERT_EQ(p.error, "");
    const GameOptions& o = p.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // This is 2^64 - 1, the largest seed that fits; the malformed cases below include the number
    // one higher.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.level, 61);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.input, "touches.txt");
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.levels, 4);
    EXPECT_TRUE(o.levelsGiven);
    EXPECT_EQ(o.report, "r.jsonl");
    EXPECT_EQ(o.package, "WHITE");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.mapLevel, 3);
    EXPECT_EQ(o.mapFile, "map.png");
    EXPECT_TRUE(o.dumpStore);
    for (const char* pkg : {"AD", "UNION", "WHITE"})
        EXPECT_EQ(GameOptions::Parse(Args{"--package", pkg}).options.package, pkg);
    // Zero is the lowest value accepted and has to stay distinct from the negative default.
    EXPECT_DOUBLE_EQ(GameOptions::Parse(Args{"--seconds", "0"}).options.seconds, 0);
}

// Each case pairs a line with the argument its error has to name. That is not always the first
// one: in `--headless --bogus --fullscreen` it is the middle one.
TEST(Options, MalformedLinesNameTheOptionAndExitTwo) {
    struct Case {
        Args args;
        const char* named;
    };
    // The cases cover a missing or empty value, an option standing where a value belongs, numbers
    // out of range, and text before or after a number. `nan`, `inf` and `0x10` are listed because
    // C's strtod reads them as numbers, so a parser relying on it alone would let them through.
    // Package names are case-sensitive: `ad` fails where `AD` passes.
    const Case cases[] = {
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir", "--headless"}, "--data-dir"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--level", "0"}, "--level"},
        {{"--level", "2.5"}, "--level"},
        {{"--level", " 3"}, "--level"},
        {{"--window", "540"}, "--window"},
        {{"--window", "540x"}, "--window"},
        {{"--window", "x960"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "540x960x2"}, "--window"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "0x10"}, "--seconds"},
        {{"--seconds", "5s"}, "--seconds"},
        {{"--screenshot"}, "--screenshot"},
        {{"--input"}, "--input"},
        {{"--levels", "0"}, "--levels"},
        {{"--levels", "many"}, "--levels"},
        {{"--report"}, "--report"},
        {{"--package", "ad"}, "--package"},
        {{"--package", "OTHER"}, "--package"},
        {{"--map", "3"}, "--map"},
        {{"--map", "zero", "m.png"}, "--map"},
        {{"--map", "0", "m.png"}, "--map"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"level3"}, "level3"},
        {{"--headless", "--bogus", "--fullscreen"}, "--bogus"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--lang", "fr"}, "--lang"},
        // A game option's value is never taken for an engine option, nor the other way round.
        {{"--report", "--seed", "3"}, "--report"},
        {{"--seed", "--autopilot"}, "--seed"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (auto& a : c.args) line += "[" + a + "] ";
        SCOPED_TRACE(line);
        GameOptions::Parsed p = GameOptions::Parse(c.args);
        // Looks for the name anywhere in the message, so the wording around it can change freely.
        EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos);  // one line

        const Written err = exitWriting(p, true);
        EXPECT_EQ(err.exit, 2);
        // `rfind` with position 0 can match only at the very start, which makes this a starts-with
        // check: the error line comes first and the usage follows it.
        EXPECT_EQ(err.text.rfind("curbside: " + p.error + "\n", 0), 0u) << err.text;
        EXPECT_NE(err.text.find("usage: curbside"), std::string::npos);
    }
}

TEST(Options, HelpPrintsTheUsageAndExitsZeroAGoodLineGoesOn) {
    // Help goes to the output stream, unlike the errors above, so the capture is switched to that
    // one.
    const Written out = exitWriting(GameOptions::Parse(Args{"--help"}), false);
    EXPECT_EQ(out.exit, 0);
    // Both sides' options are listed.
    for (const char* option : {"--dump-store", "--autopilot", "--map", "--headless", "--data-dir"})
        EXPECT_NE(out.text.find(option), std::string::npos) << option;
    // -1 means that there is nothing to exit for and the game should start. It is not an exit
    // code, so a caller has to test for it before exiting.
    EXPECT_EQ(GameOptions::CommandLineExit(GameOptions::Parse(Args{"--headless"})), -1);

    const char* argv[] = {"curbside", "--level", "5", "--headless"};
    // This overload takes the arguments as `main` gets them and skips the program name, while the
    // list overload starts at the first option. The cast only fits that signature: the strings are
    // literals, so writing to them would be undefined.
    GameOptions::Parsed p = GameOptions::Parse(4, const_cast<char**>(argv));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.level, 5);
    EXPECT_TRUE(p.options.headless);
}

// The engine reads its own options wherever they stand and hands the game the rest in order.
TEST(Options, EngineAndGameOptionsMixInAnyOrder) {
    // `--map` has to keep both its values, `3` and `m.png`, when the engine's options are taken
    // out from around it.
    GameOptions::Parsed p = GameOptions::Parse(
        Args{"--map", "3", "m.png", "--seed", "7", "--lang", "zh", "--headless", "--level", "2"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.seed, 7u);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.mapLevel, 3);
    EXPECT_EQ(p.options.mapFile, "m.png");
    EXPECT_EQ(p.options.lang, "zh");
    EXPECT_EQ(p.options.level, 2);
    // The title is filled in by the parse itself, as the line has no option for it.
    EXPECT_EQ(p.options.windowTitle, kWindowTitle);
}

}  // namespace
