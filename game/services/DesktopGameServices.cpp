/*
 * Serves the game's sign-in, score and leaderboard calls from local settings and the store,
 * running the completion callbacks before returning. A replacement set through SetCurrent takes
 * precedence; otherwise the desktop services answer.
 */
#include "game/services/DesktopGameServices.h"

#include <algorithm>
#include <limits>

#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/services/LeaderboardScreen.h"
#include "game/services/ServiceSettings.h"

namespace {
GameServices* current = nullptr;
}

GameServices& GameServices::Current() {
    return current ? *current : DesktopGameServices::Get();
}

void GameServices::SetCurrent(GameServices* services) {
    // Not owned: the caller keeps the object alive while it is current, and null brings the
    // desktop services back.
    current = services;
}

DesktopGameServices& DesktopGameServices::Get() {
    static DesktopGameServices services;
    return services;
}

void DesktopGameServices::Authenticate(std::function<void(bool)> done) {
    if (done) done(ServiceSettings::Get().signInSucceeds);
}

int32_t DesktopGameServices::Best() {
    return eng::store().getInt(StoreKey::LeaderboardBest);
}

void DesktopGameServices::ReportScore(int64_t score, std::string_view,
                                      std::function<void(bool)> done) {
    // A leaderboard keeps each player's best: a lower score changes nothing.
    const int64_t capped = std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max());
    // With 500 stored, 400 changes nothing and 600 replaces it; a score past the 32-bit limit has
    // been cut to 2147483647. The report succeeds either way.
    if (capped > Best())
        eng::store().setInt(StoreKey::LeaderboardBest, static_cast<int32_t>(capped));
    if (done) done(true);
}

void DesktopGameServices::ShowLeaderboardUI() {
    if (LeaderboardScreen::Instance) LeaderboardScreen::Instance->Show(Best());
}
