// The one logging function: a line led by the program's name, dropped under the level filter.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// Captures what the log writes and compares it with whole expected strings. The level and the
// program's name are global and outlive a test, so TearDown puts them back to Info and an empty
// name. The capture test relies on that, since its lines are expected without a prefix.
struct LogTest : ::testing::Test {
    void TearDown() override {
        eng::setLogLevel(eng::LogLevel::Info);
        eng::setProgramName("");
    }
};

TEST_F(LogTest, EachCallIsOneLineLedByTheProgramsName) {
    eng::setProgramName("demo");
    eng::LogCapture caught;
    eng::log(eng::LogLevel::Error, "cannot save %s: %d", "a.png", 3);
    // A message that brings its own newline must not get a second one.
    eng::log(eng::LogLevel::Warning, "ends in a newline\n");
    EXPECT_EQ(caught.text(), "demo: cannot save a.png: 3\ndemo: ends in a newline\n");
}

TEST_F(LogTest, TheFilterDropsLinesUnderItsLevel) {
    struct Case {
        eng::LogLevel filter;
        const char* kept;
    };
    const Case cases[] = {
        {eng::LogLevel::Debug, "d i w e "},
        {eng::LogLevel::Info, "i w e "},
        {eng::LogLevel::Warning, "w e "},
        {eng::LogLevel::Error, "e "},
    };
    for (const Case& c : cases) {
        // The filter keeps its own level too: with Warning set, "w\ne\n" is caught and becomes "w
        // e " below.
        eng::setLogLevel(c.filter);
        eng::LogCapture caught;
        eng::log(eng::LogLevel::Debug, "d");
        eng::log(eng::LogLevel::Info, "i");
        eng::log(eng::LogLevel::Warning, "w");
        eng::log(eng::LogLevel::Error, "e");
        std::string kept = caught.text();
        for (char& ch : kept)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(kept, c.kept) << static_cast<int>(c.filter);
    }
}

TEST_F(LogTest, AnInnerCaptureTakesTheLinesUntilItEnds) {
    eng::LogCapture outer;
    {
        eng::LogCapture inner;
        eng::log(eng::LogLevel::Error, "inner");
        EXPECT_EQ(inner.text(), "inner\n");
    }
    eng::log(eng::LogLevel::Error, "outer");
    // The line "inner" is absent here, so it went to the inner capture alone.
    EXPECT_EQ(outer.text(), "outer\n");
}

}  // namespace
