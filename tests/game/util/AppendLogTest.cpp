#include "game/util/AppendLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/store/TempDir.h"

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The file stays open between lines, so each must be flushed: a reader (or a killed process)
// sees every line that append() returned for.
TEST(AppendLog, EveryLineIsInTheFileOnceAppendReturnsAndAfterWhatWasThere) {
    TempDir dir;
    std::ofstream(dir / "host.log") << "from an earlier run\n";
    AppendLog log("host.log");
    ASSERT_TRUE(log.append(dir.path(), "first"));
    EXPECT_EQ(read(dir / "host.log"), "from an earlier run\nfirst\n");
    ASSERT_TRUE(log.append(dir.path(), "second"));
    EXPECT_EQ(read(dir / "host.log"), "from an earlier run\nfirst\nsecond\n");
}

TEST(AppendLog, ANewFolderGetsTheLinesFromThenOnAndAFolderThatIsNotThereDropsThem) {
    TempDir a, b;
    AppendLog log("analytics.jsonl");
    ASSERT_TRUE(log.append(a.path(), "one"));
    EXPECT_FALSE(log.append(a.path() / "missing", "lost"));
    ASSERT_TRUE(log.append(b.path(), "two"));
    ASSERT_TRUE(log.append(a.path(), "three"));
    EXPECT_EQ(read(a / "analytics.jsonl"), "one\nthree\n");
    EXPECT_EQ(read(b / "analytics.jsonl"), "two\n");
}
