#pragma once
// The game services on the desktop: the local player signs in unless the settings say otherwise,
// scores are kept in the store (the best one stays), and the leaderboard screen shows it.
#include "game/services/GameServices.h"

class DesktopGameServices : public GameServices {
  public:
    static DesktopGameServices& Get();

    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int64_t score, std::string_view leaderboard,
                     std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;

    // The best score kept so far.
    static int32_t Best();
};
