// Levels 1 to 60 in order on one fresh store, each played by `curbside --headless --autopilot
// --level N` until it is passed (three attempts at most, the k-th with seed k). Every report line
// is checked, and after every attempt the progress the store holds is checked against what this
// test works out from the reports alone.
//
// CURBSIDE_LEVELS=A-B plays a share (the sanitizer build plays 1-8 unless told).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "tests/engine/store/TempDir.h"

// Plays each level by starting the game as a separate process, reads back the single report line
// it leaves, and feeds the outcome to a small model of the player's progress. The model and the
// game share only that report; the store is opened afterwards, read-only, to compare the two. Data
// folder and model both start empty and live through the whole run, so each attempt builds on the
// ones before it. The order within an attempt is fixed: play, parse, update the model, then
// compare.
extern char** environ;

namespace {

// lockStar is the number of stars a level's group asks for; neighbouring levels with the same
// value form one group.
struct Row {
    float time = 0;
    int lockStar = 0;
};

// Index 0 holds level 1, so callers subtract one. A missing file or member makes the JSON library
// throw, which fails the test instead of giving a short table.
std::vector<Row> levelTable() {
    std::ifstream in(std::string(CURBSIDE_SOURCE_DIR) + "/assets/config/level.json");
    nlohmann::json j = nlohmann::json::parse(in);
    std::vector<Row> rows;
    for (const auto& r : j)
        rows.push_back({r.at("time").get<float>(), r.at("lockStar").get<int>()});
    return rows;
}

// Runs the game once; its exit code.
int play(const std::string& dir, int level, int seed, const std::string& report) {
    std::vector<std::string> args = {
        CURBSIDE_BIN, "--headless", "--autopilot",         "--data-dir",
        dir,          "--level",    std::to_string(level), "--levels",
        "1",          "--seed",     std::to_string(seed),  "--report",
        report};
    // argv only points into the strings of args, so args must not grow or go away before the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting a status, and does not search PATH,
    // so CURBSIDE_BIN must be a path. A failed start, a failed wait and death by signal all come
    // back as -1, which no normal exit code equals.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the progress keys must hold, worked out from the passes.
struct Progress {
    const std::vector<Row>& rows;
    // Holds just the keys the model has touched. Reading through key() or [] also creates an entry
    // of 0, which still agrees with a store that lacks the key, as values are compared with
    // getInt.
    std::map<std::string, int> keys;
    bool nextStarKnown = false;

    // Levels outside the table are clamped to its ends, so asking for the level after the last one
    // reads the last row.
    int lockStar(int level) const {
        return rows[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(rows.size())) - 1)]
            .lockStar;
    }
    int& key(const std::string& k) { return keys[k]; }
    // The lock level starts at 11 and is entered in keys on its first use, so it is not compared
    // until a pass has needed it.
    int lock() {
        if (!keys.count("LockLevel")) keys["LockLevel"] = 11;
        return keys["LockLevel"];
    }
    // Moves the lock level to the first level with another star demand, or to the last row. If
    // levels 11 to 15 asked for 20 and level 16 for 30, it would go from 11 to 16.
    void openGroup() {
        int i = lock();
        const int s = lockStar(i);
        while (i < static_cast<int>(rows.size()) && lockStar(i) == s) ++i;
        keys["LockLevel"] = i;
    }
    void addStars(int stars) {
        // The first pass ever only sets the counter from level 11's demand and opens nothing, even
        // if the result is zero or less; the check starts with the second pass.
        if (!nextStarKnown) {
            keys["NextLevelStar"] = lockStar(11) - stars;
            nextStarKnown = true;
            return;
        }
        int a = keys["NextLevelStar"] - stars;
        if (a <= 0) {
            openGroup();
            // Surplus stars carry over. With 2 still needed and 3 earned, a is -1; if the new
            // group asks for 10, 9 remain. openGroup must run first, since lock() has to name the
            // new group here.
            a += lockStar(lock());
        }
        keys["NextLevelStar"] = a;
    }
    void pass(int level, int stars) {
        const std::string best = "LevelStar" + std::to_string(level);
        // PassLevel counts levels, not passes, so this test has to come before the best result is
        // stored.
        if (key(best) == 0) ++key("PassLevel");
        const int streak = ++key("ContinuousPassCount");
        // Every fifth pass in a row reaches another mark: a streak of 10 sets marks 0 and 1. Marks
        // stay set when the streak is later broken.
        for (int k = 0; k < 5; ++k)
            if (streak >= 5 * (k + 1)) keys["ContinuousPassCount" + std::to_string(k)] = 1;
        key(best) = std::max(key(best), stars);
        addStars(stars);
        key("AllStar") += stars;
        ++key("TodayPassLevel");
        // The first level without stars among 1 to the lock level + 1, else the lock level.
        for (int k = 0; k < 200;) {
            const int l = lock();
            int next = 0;
            // With the lock level at 11 and stars on levels 1 to 12, k reaches 12, 11 < 12 holds
            // and the answer is 11. The search runs after the stars are stored and the group
            // opened, because it reads both.
            if (l < k) {
                next = l;
            } else {
                ++k;
                if (keys["LevelStar" + std::to_string(k)] == 0) next = k;
            }
            if (next > 0) {
                keys["CurrentLevel"] = next;
                break;
            }
        }
    }
    void fail(int level, bool wrecked) {
        // Running out of time leaves the streak alone; only a wreck ends it. Either way the same
        // level stays current.
        if (wrecked) keys["ContinuousPassCount"] = 0;
        keys["CurrentLevel"] = level;
    }
};

// Of a 60 second level, 40 s (0.67) earns three stars, 46 s (0.77) two and 50 s (0.83) one.
int starsFor(float time, float levelTime) {
    const float r = time / levelTime;
    return r <= 0.7f ? 3 : r <= 0.8f ? 2 : 1;
}

void levelsToPlay(int& from, int& to) {
    from = 1;
    to = 60;
#if defined(__SANITIZE_ADDRESS__)
    to = 8;
#endif
    if (const char* v = std::getenv("CURBSIDE_LEVELS")) {
        // A single number such as "5" fills only one field, so both ends are set to it. The
        // variable is read last and therefore also overrides the sanitizer build's shorter range.
        if (std::sscanf(v, "%d-%d", &from, &to) != 2) from = to = std::atoi(v);
    }
}

}  // namespace

TEST(AutopilotLevels, EveryLevelIsPassedWithinThreeAttemptsAndTheStoreAgrees) {
    const std::vector<Row> rows = levelTable();
    ASSERT_GE(rows.size(), 60u);
    int from = 1, to = 60;
    levelsToPlay(from, to);
    TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string report = (dir.path() / "attempt.jsonl").string();
    Progress expected{rows, {}, false};
    std::vector<int> failed;

    for (int level = from; level <= to; ++level) {
        bool passed = false;
        for (int seed = 1; seed <= 3 && !passed; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            // A start failure or non-zero exit ends the whole test, as later levels would build on
            // a store in an unknown state.
            ASSERT_EQ(play(data, level, seed, report), 0);
            std::ifstream in(report);
            std::string line;
            ASSERT_TRUE(std::getline(in, line)) << "no report line";
            const nlohmann::json r = nlohmann::json::parse(line);
            std::string extra;
            // The same report path is used for every attempt, so this also shows that each run
            // replaces the old report.
            EXPECT_FALSE(std::getline(in, extra)) << "one attempt, one line";

            EXPECT_EQ(r.at("level").get<int>(), level);
            const std::string outcome = r.at("outcome");
            const int stars = r.at("stars");
            const float time = r.at("time");
            const int served = r.at("passengers"), of = r.at("of");
            EXPECT_TRUE(outcome == "passed" || outcome == "wrecked" || outcome == "timeout");
            EXPECT_GE(r.at("cash").get<int>(), 0);
            EXPECT_GT(of, 0);
            EXPECT_LE(served, of);
            passed = outcome == "passed";
            const float levelTime = rows[static_cast<size_t>(level - 1)].time;
            if (passed) {
                EXPECT_EQ(served, of);
                // The report rounds the time: a ratio right on a threshold may read either way.
                const float ratio = time / levelTime;
                // Two decimals of rounding shift a 60 second level's ratio by less than 0.0001, so
                // the 0.002 margin is ample.
                if (std::fabs(ratio - 0.7f) > 0.002f && std::fabs(ratio - 0.8f) > 0.002f) {
                    EXPECT_EQ(stars, starsFor(time, levelTime)) << "time " << time;
                }
                EXPECT_TRUE(stars >= 1 && stars <= 3);
                expected.pass(level, stars);
            } else {
                EXPECT_EQ(stars, 0);
                if (outcome == "timeout") {
                    EXPECT_GE(time, levelTime - 1.5f);
                }
                expected.fail(level, outcome == "wrecked");
            }

            // The game process has already exited here, so its writes are finished before the
            // store is read.
            auto opened = eng::Store::openReadOnly(eng::DataFolder::storeFile(data));
            ASSERT_TRUE(opened.store) << opened.error;
            eng::Store& s = *opened.store;
            for (const auto& [key, value] : expected.keys) EXPECT_EQ(s.getInt(key), value) << key;
            // Goes through all 60 levels, so stars given to a level that was never passed are
            // noticed too. count and at are used because [] would add entries to the model.
            for (int n = 1; n <= 60; ++n) {
                const std::string k = "LevelStar" + std::to_string(n);
                EXPECT_EQ(s.getInt(k), expected.keys.count(k) ? expected.keys.at(k) : 0) << k;
            }
            for (int k = 0; k < 5; ++k) {
                const std::string key = "ContinuousPassCount" + std::to_string(k);
                // Checks presence, not value: a mark not yet reached must have no key at all.
                EXPECT_EQ(s.hasKey(key), expected.keys.count(key) > 0) << key;
            }
        }
        // A level that was not passed is only noted, so the remaining levels still play and one
        // message names them all.
        if (!passed) failed.push_back(level);
    }
    std::string list;
    for (int n : failed) list += " " + std::to_string(n);
    EXPECT_TRUE(failed.empty()) << "not passed within three attempts:" << list;
}
