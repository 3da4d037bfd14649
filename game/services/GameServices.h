#pragma once
// The platform's game services as the leaderboard uses them: signing the local player in,
// reporting a score to a leaderboard and showing the leaderboard screen. The desktop keeps the
// leaderboard in the store (DesktopGameServices).
#include <cstdint>
#include <functional>
#include <string_view>

class GameServices {
  public:
    virtual ~GameServices() = default;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual void ReportScore(int64_t score, std::string_view leaderboard,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;

    // The services in use (the desktop's when none was set).
    static GameServices& Current();
    static void SetCurrent(GameServices* services);
};
