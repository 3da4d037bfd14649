// Every level from 1 to 100 (replays of 21..60 above 60 included) builds and runs for two
// seconds in the real program, headless, without a word on stderr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LevelRun {
    int level = 0;
    // Raw result of std::system; stays -1 until the command has run, so only 0 counts as success.
    int status = -1;
    std::string errors;
};

// Plays one level in its own process and data folder, so runs side by side share no saved files.
// Standard output is dropped and standard error goes to a file, read back once the process has
// ended.
LevelRun runLevel(int level, const std::filesystem::path& scratch) {
    LevelRun r;
    r.level = level;
    const std::filesystem::path folder = scratch / std::to_string(level);
    std::filesystem::create_directories(folder);
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string command = std::string("'") + CURBSIDE_BINARY + "' --headless --level " +
                                std::to_string(level) + " --seconds 2 --data-dir '" +
                                folder.string() + "' > /dev/null 2> '" + err.string() + "'";
    r.status = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    r.errors = text.str();
    return r;
}

TEST(HeadlessLevels, EveryLevelUpToAHundredBuildsAndRuns) {
    // The process id keeps two test runs at the same time apart.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("curbside-levels-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    constexpr int kLevels = 100, kAtOnce = 6;
    std::vector<LevelRun> runs;
    for (int first = 1; first <= kLevels; first += kAtOnce) {
        std::vector<std::future<LevelRun>> batch;
        // The second bound trims the last batch, which starts at 97 and holds four levels.
        for (int level = first; level < first + kAtOnce && level <= kLevels; ++level)
            batch.push_back(std::async(std::launch::async, runLevel, level, scratch));
        // Waits for the whole batch before the next starts, so at most six programs run at once
        // and results stay in level order.
        for (auto& f : batch) runs.push_back(f.get());
    }
    for (const LevelRun& r : runs) {
        EXPECT_EQ(r.status, 0) << "level " << r.level << ": " << r.errors;
        EXPECT_EQ(r.errors, "") << "level " << r.level;
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
