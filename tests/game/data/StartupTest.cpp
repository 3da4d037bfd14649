// Start-up: the store dump, faulty tables, a second game on the same folder, a damaged store.
#include "game/data/StartupData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/store/FolderLock.h"
#include "tests/engine/store/TempDir.h"

namespace {

// The lines the start-up logs, caught while the test runs.
struct LoggedLines {
    // Collects the log for as long as this object lives, so messages from the whole test are seen,
    // including those of other objects.
    eng::LogCapture capture;
    std::string str() const { return capture.text(); }
    // Clears the log and ignores its argument. It has the shape of std::ostringstream::str, so
    // run() can reset both outputs the same way.
    void str(const std::string&) { capture.clear(); }
};

namespace fs = std::filesystem;

// Runs the start-up against a data folder inside a temporary directory. begin() returns -1 when
// the game should go on, 0 after a finished dump and 1 on failure. The tests compare that result
// with the output, the log and the files left behind. The asset root is shared by the whole
// process, so TearDown sets it back for the next test.
class Startup : public ::testing::Test {
  protected:
    void TearDown() override { eng::Assets::setRoot({}); }

    int run(bool dump = false) {
        GameOptions o;
        o.dataDir = folder().string();
        o.dumpStore = dump;
        // Both outputs are emptied first, so the checks see the messages of this run alone.
        out.str("");
        err.str("");
        return startup.begin(o, out);
    }
    fs::path folder() const { return dir / "data"; }
    int files() const {
        // A directory iterator throws on a missing folder, so that case counts as 0 files.
        if (!fs::exists(folder())) return 0;
        int n = 0;
        for (auto& e : fs::directory_iterator(folder())) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    // One line on stderr, starting with the program's name.
    void expectOneLine() const {
        std::string e = err.str();
        // This guard is needed: on an empty text, find() gives npos and size() - 1 wraps to the
        // same value, so the newline check below would pass. ASSERT leaves this helper, not the
        // calling test.
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e.rfind("curbside: ", 0), 0u) << e;
        // The first newline must also be the last character, which means exactly one line.
        EXPECT_EQ(e.find('\n'), e.size() - 1) << e;
    }

    // Members are destroyed in reverse order, so startup goes before the directory that its store
    // and lock lie in.
    TempDir dir;
    StartupData startup;
    std::ostringstream out;
    LoggedLines err;
};

TEST_F(Startup, GoesOnWithAnOpenedStoreAndTheFolderLocked) {
    ASSERT_EQ(run(), -1) << err.str();
    EXPECT_EQ(err.str(), "");
    ASSERT_NE(startup.store(), nullptr);
    EXPECT_EQ(&eng::Store::current(), startup.store());
    EXPECT_TRUE(fs::exists(folder() / "progress.db"));
    std::string why;
    eng::FolderLock second;
    // The lock refuses a second holder even within the same process.
    EXPECT_EQ(second.acquire(folder(), why), eng::FolderLock::Result::Held);
}

TEST_F(Startup, DumpPrintsTheStoreAsOneSortedObjectAndWritesNothing) {
    {
        // The inner block closes this store before the files are counted and the dump opens it
        // again.
        auto r = eng::Store::open(folder() / "progress.db");
        ASSERT_TRUE(r.store);
        r.store->setInt("LockLevel", 21);
        r.store->setString("CarType", "VIPCar");
        r.store->setInt("Cash", -5);
    }
    const int before = files();
    EXPECT_EQ(run(true), 0) << err.str();
    auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j, nlohmann::json::parse(R"({"Cash":-5,"CarType":"VIPCar","LockLevel":21})"));
    // Comparing parsed objects ignores the order of their members, so the sorting is checked on
    // the text itself.
    EXPECT_LT(out.str().find("Cash"), out.str().find("LockLevel"));
    EXPECT_EQ(files(), before);
}

TEST_F(Startup, DumpOfAFolderWithoutProgressIsEmpty) {
    fs::create_directories(folder());
    EXPECT_EQ(run(true), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::object());
    // The dump must not create progress.db just by looking for it.
    EXPECT_EQ(files(), 0);
}

TEST_F(Startup, DumpWithoutADataFolderFailsInOneLine) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& folder);
        const char* says;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "does not exist"},
        {"a file", [](const fs::path& f) { std::ofstream(f) << "{}"; }, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the folder, so the second can put a plain file under that name.
        fs::remove_all(folder());
        c.make(folder());
        EXPECT_EQ(run(true), 1);
        expectOneLine();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "") << "no empty object that looks like a fresh store";
    }
}

TEST_F(Startup, DumpWorksBesideARunningGame) {
    StartupData game;
    GameOptions o;
    o.dataDir = folder().string();
    std::ostringstream gout;
    ASSERT_EQ(game.begin(o, gout), -1) << err.str();
    // The value is written while the game holds the folder's lock. The dump has to succeed without
    // that lock and still see the 300.
    game.store()->setInt("Cash", 300);
    EXPECT_EQ(run(true), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str())["Cash"], 300);
}

TEST_F(Startup, DumpOfADamagedStoreFailsAndKeepsItAsItIs) {
    fs::create_directories(folder());
    std::ofstream(folder() / "progress.db") << std::string(3000, '?');
    EXPECT_EQ(run(true), 1);
    expectOneLine();
    // The damaged file is still the single one in the folder: a dump does not put it aside or
    // start a new store, as a game start does.
    EXPECT_EQ(files(), 1);
}

TEST_F(Startup, FaultyTablesStopTheGameBeforeAnythingIsWritten) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "config");
    // The four shipped tables are copied, so the task table overwritten below is the one faulty
    // table.
    for (const char* t : {"level", "task", "achievement", "talklist"})
        fs::copy_file(fs::path(CURBSIDE_SOURCE_DIR) / "assets/config" / (std::string(t) + ".json"),
                      assets / "config" / (std::string(t) + ".json"));
    std::ofstream(assets / "config/task.json", std::ios::trunc)
        << R"([{"taskType":"通关","taskContent":"通关 3 次","rewardType":"金币","reward":"lots"}])";
    eng::Assets::setRoot(assets);
    EXPECT_EQ(run(), 1);
    expectOneLine();
    // The message leads to the exact place: table, 1-based row and member. Here a text stands
    // where a number belongs.
    EXPECT_NE(err.str().find("config/task, row 1, member \"reward\""), std::string::npos)
        << err.str();
    EXPECT_EQ(startup.store(), nullptr);
    EXPECT_FALSE(fs::exists(folder())) << "not even the data folder is made";
}

TEST_F(Startup, ASecondGameOnTheSameFolderExitsWithOne) {
    std::string why;
    eng::FolderLock first;
    // The test itself plays the first game by holding the lock. acquire() makes the folder if it
    // is missing.
    ASSERT_EQ(first.acquire(folder(), why), eng::FolderLock::Result::Taken) << why;
    EXPECT_EQ(run(), 1);
    expectOneLine();
    EXPECT_NE(err.str().find("already running"), std::string::npos) << err.str();
    EXPECT_EQ(startup.store(), nullptr);
    EXPECT_FALSE(fs::exists(folder() / "progress.db"));
}

TEST_F(Startup, ADamagedStoreIsSaidOnceAndTheGameGoesOn) {
    fs::create_directories(folder());
    std::ofstream(folder() / "progress.db") << std::string(3000, '?');
    ASSERT_EQ(run(), -1);
    expectOneLine();
    EXPECT_NE(err.str().find("progress.db.damaged-"), std::string::npos) << err.str();
    // The logged line and notice() carry the same words, so the damage is reported once and the
    // game can show the same text.
    EXPECT_EQ(err.str(), "curbside: " + startup.notice() + "\n");
    EXPECT_EQ(startup.store()->notice(), startup.notice());
    // The store that replaces the damaged one must take writes and give them back.
    startup.store()->setInt("Cash", 300);
    EXPECT_EQ(startup.store()->getInt("Cash"), 300);
}

}  // namespace
