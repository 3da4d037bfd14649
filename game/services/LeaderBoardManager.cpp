#include "game/services/LeaderBoardManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceSettings.h"

namespace {
// Levels are numbered on past 60 (they replay 21 to 60); no player gets near this.
constexpr int kHighestLevel = 1000;
}  // namespace

LeaderBoardManager& LeaderBoardManager::Get() {
    // Made while a scene is being built, its creation hook runs later: take it at once.
    if (!Instance)
        Instance = eng::world().create("LeaderBoardManager")->addComponent<LeaderBoardManager>();
    return *Instance;
}

void LeaderBoardManager::awake() {
    eng::GameObject& self = gameObject();
    if (Instance && Instance.get() != this) {
        self.world().destroy(&self);
        return;
    }
    Instance = this;
    self.world().dontDestroyOnLoad(&self);
    AndroidLeaderboard = ServiceSettings::Get().leaderboardId;
}

void LeaderBoardManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

int64_t LeaderBoardManager::BestLevelPassed() {
    const eng::Store& s = eng::store();
    // The first level not passed yet says how far the player got in order; a level passed
    // beyond a gap (chosen in the list) counts too, and replaying an earlier one takes nothing.
    int64_t best = std::max(0, s.getInt(StoreKey::CurrentLevel) - 1);
    for (int n = kHighestLevel; n > best; --n)
        if (s.getInt(StoreKey::LevelStar(n)) > 0) return n;
    return best;
}

void LeaderBoardManager::showLeaderBoard() {
    if (!initializationSuccessFull) {
        eng::Ref<LeaderBoardManager> self(this);
        GameServices::Current().Authenticate([self](bool success) {
            if (self) self->ProcessAuthentication(success);
        });
        return;
    }
    if (const int64_t best = BestLevelPassed(); best > 0) ReportScore(best);
    GameServices::Current().ShowLeaderboardUI();
}

void LeaderBoardManager::ProcessAuthentication(bool success) {
    if (!success) return;
    initializationSuccessFull = true;
    showLeaderBoard();
}

void LeaderBoardManager::ReportScore(int64_t score) {
    if (!initializationSuccessFull) return;
    std::printf("Reporting score %lld on leaderboard %s\n", static_cast<long long>(score),
                AndroidLeaderboard.c_str());
    GameServices::Current().ReportScore(score, AndroidLeaderboard, [](bool) {});
}
