// A game killed between any two writes of its passes keeps its progress consistent: a level is
// counted once, and every star is either still to spend or spent on an opened group.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/data/StoreKey.h"
#include "tests/engine/store/AsUser.h"
#include "tests/game/data/DataFixture.h"

namespace {

class ProgressKill : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        tables["config/level"] = levelTable(40, 0, {20, 30, 35});
        loadAll();
    }
    int get(std::string_view key) { return store->getInt(key); }

    // One finished attempt that passed, as the result panel records it.
    void pass(int stars) {
        eng::Store::Batch result(*store);
        store->addInt(StoreKey::GamesPlayed, 1);
        dm->RecordLevelPass(std::max(1, get(StoreKey::CurrentLevel)), stars);
        dm->ChooseNextLevel();
    }

    // What any sequence of whole passes leaves behind.
    void expectConsistent() {
        int starred = 0;
        for (int l = 1; l <= 40; ++l) starred += dm->GetLevelStar(l) > 0 ? 1 : 0;
        EXPECT_EQ(get(StoreKey::PassLevel), starred) << "each passed level counted once";
        EXPECT_EQ(get(StoreKey::TodayPassLevel), get(StoreKey::GamesPlayed));
        // Stars of the groups opened so far, and of the one being earned.
        const int lock = store->hasKey(StoreKey::LockLevel) ? get(StoreKey::LockLevel) : 11;
        int spent = dm->LevelRow(11).lockStar;
        for (int l = 11; l < lock;) {
            int next = l;
            while (next < 40 && dm->LevelRow(next).lockStar == dm->LevelRow(l).lockStar) ++next;
            spent += dm->LevelRow(next).lockStar;
            l = next;
        }
        const int left = store->hasKey(StoreKey::NextLevelStar) ? get(StoreKey::NextLevelStar)
                                                                : dm->LevelRow(11).lockStar;
        EXPECT_EQ(get(StoreKey::AllStar) + left, spent) << "lock level " << lock;
    }
};

TEST_F(ProgressKill, AKillAfterAnyWriteOfThePassesThenAResumeStaysConsistent) {
#ifdef NDEBUG
    GTEST_SKIP() << "the kill-after-writes hook is in debug builds only";
#endif
    // Eight three-star passes: the seventh opens levels 11-20.
    bool finished = false;
    for (int n = 1; n < 400 && !finished; ++n) {
        SCOPED_TRACE("killed after write " + std::to_string(n));
        store.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        ChildResult child = runInChild(false, [&](int) {
            setenv("CURBSIDE_KILL_AFTER_WRITES", std::to_string(n).c_str(), 1);
            restart();
            for (int i = 0; i < 8; ++i) pass(3);
            return 0;
        });
        finished = child.exitCode == 0;
        ASSERT_TRUE(finished || child.exitCode == -1) << child.exitCode;
        restart();
        expectConsistent();
        pass(2);  // the game resumes and plays on
        expectConsistent();
        if (HasFailure()) return;
    }
    EXPECT_TRUE(finished) << "the passes ended without a kill at some write";
    EXPECT_EQ(get(StoreKey::LockLevel), 21);
}

}  // namespace
