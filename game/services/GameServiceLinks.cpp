/*
 * Passes the screens' requests on to the leaderboard, browser, consent and rating code, keeping no
 * state of its own.
 */
#include "game/services/GameServiceLinks.h"

#include "game/services/AndriodRatingManager.h"
#include "game/services/BrowserLink.h"
#include "game/services/GDPRConsentManager.h"
#include "game/services/LeaderBoardManager.h"

GameServiceLinks& GameServiceLinks::Get() {
    static GameServiceLinks links;
    return links;
}

void GameServiceLinks::ShowLeaderBoard() {
    LeaderBoardManager::Get().showLeaderBoard();
}

bool GameServiceLinks::OpenURL(std::string_view url) {
    return BrowserLink::Open(url);
}

void GameServiceLinks::ConsentSwitchChanged() {
    GDPRConsentManager::Instance()->OnGDPRStatusChange(false);
}

void GameServiceLinks::RecheckConsent() {
    GDPRConsentManager::Instance()->EnablefixConsentAlertWindow();
}

void GameServiceLinks::AskForRating() {
    // The rating manager is optional: while no instance exists the request does nothing.
    if (AndriodRatingManager::Instance) AndriodRatingManager::Instance->Ask();
}
