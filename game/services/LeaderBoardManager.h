#pragma once
// The leaderboard: signs the local player in on first use, reports the best level passed as the
// score and shows the leaderboard screen. One instance, kept across scene loads.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LeaderBoardManager : public eng::Cloneable<LeaderBoardManager> {
  public:
    static inline eng::Ref<LeaderBoardManager> Instance;

    std::string AndroidLeaderboard;  // the leaderboard's identifier (settings)
    bool initializationSuccessFull = false;

    void showLeaderBoard();
    void ReportScore(int64_t score);
    void ProcessAuthentication(bool success);

    // The highest level passed: never lower after an earlier level is replayed. 0 before any.
    static int64_t BestLevelPassed();
    // The instance, made on an object of its own (kept across loads) when none exists.
    static LeaderBoardManager& Get();

    void awake() override;
    void onDestroy() override;
};
