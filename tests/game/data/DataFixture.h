#pragma once
// A fresh store in a temporary folder and a data service whose tables come from strings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/store/Store.h"
#include "game/data/GameDataManager.h"
#include "game/util/GenericFunctionsScript.h"
#include "tests/engine/store/TempDir.h"

class DataFixture : public ::testing::Test {
  protected:
    // The clock the time helpers read: `now` in whole seconds, and the local offset (local minus
    // UTC) of 1970 and of today.
    class Clock : public TimeSource {
      public:
        explicit Clock(const int64_t& now) : now_(now) {}
        int64_t offset1970 = 0, offsetNow = 0;
        int64_t UtcTicks() const override { return now_ * kTicksPerSecond; }
        int64_t LocalOffsetSeconds(int64_t utcSeconds) const override {
            return utcSeconds < 86400 * 365 ? offset1970 : offsetNow;
        }

      private:
        const int64_t& now_;
    };

    void SetUp() override {
        GenericFunctionsScript::SetTimeSource(&clock);
        openStore();
        makeManager();
    }
    void TearDown() override { GenericFunctionsScript::SetTimeSource(nullptr); }

    void openStore() {
        auto r = eng::Store::open(dir / "progress.db");
        ASSERT_EQ(r.status, eng::Store::Status::Opened) << r.error;
        store = std::move(r.store);
    }

    void makeManager() {
        dm = std::make_unique<GameDataManager>();
        dm->readTable = [this](std::string_view name, std::string& text, std::string* error) {
            auto it = tables.find(std::string(name));
            if (it == tables.end()) {
                if (error) *error = "no such table";
                return false;
            }
            text = it->second;
            return true;
        };
    }

    // The game quits and starts again: the store is read back from its file, and the data
    // service starts empty and loads its tables as the game scene does.
    void restart() {
        dm.reset();
        store.reset();
        openStore();
        makeManager();
        loadAll();
    }

    void loadAll() {
        dm->GetLockLevel();
        dm->DecodeLevelData();
        dm->DecodeTaskData();
        dm->DecodeAchievementData();
        dm->DecodeTalkListData();
    }

    // A level table of `rows` rows: levels 1-10 share lockStar `first`, then each group of ten
    // shares `groups[g]` (the last value repeats).
    static std::string levelTable(int rows, int first, std::vector<int> groups) {
        std::string s = "[";
        for (int l = 1; l <= rows; ++l) {
            int g = (l - 1) / 10;
            int lock = g == 0 ? first : groups[std::min<size_t>(g - 1, groups.size() - 1)];
            if (l > 1) s += ",";
            s += "{\"level\":" + std::to_string(l) +
                 ",\"taskCount\":1,\"time\":60,\"lockStar\":" + std::to_string(lock) +
                 ",\"car\":\"的士\",\"Night\":0,\"Crossing\":1,\"ColourLight\":1}";
        }
        return s + "]";
    }

    TempDir dir;
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<GameDataManager> dm;
    std::map<std::string, std::string> tables;
    int64_t now = 1700000000;
    Clock clock{now};
};
