#pragma once
// Every key the game keeps in the store. Integer keys used as flags hold 1 for yes and are absent
// for no. Keys that end in a number are made by the functions at the end.
#include <string_view>

#include "game/data/IndexedKey.h"

namespace StoreKey {

// Levels and stars.
inline constexpr std::string_view LockLevel = "LockLevel";            // first level not choosable
inline constexpr std::string_view NextLevelStar = "NextLevelStar";    // stars before the next group
inline constexpr std::string_view AllStar = "AllStar";                // stars of every pass
inline constexpr std::string_view PassLevel = "PassLevel";            // different levels passed
inline constexpr std::string_view TodayPassLevel = "TodayPassLevel";  // passes, never reset
inline constexpr std::string_view ContinuousPassCount = "ContinuousPassCount";  // streak
inline constexpr std::string_view CurrentLevel = "CurrentLevel";  // 0 reads as level 1
inline constexpr std::string_view SelectLevel = "SelectLevel";    // 0: none chosen
inline constexpr std::string_view GamesPlayed = "GamesPlayed";
inline constexpr std::string_view CallInterstialAD = "CallInterstialAD";

// The language the player chose in the settings ("en" or "zh"); absent: the system's.
inline constexpr std::string_view Language = "Language";

// Cash, tasks, draw.
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view TodayLuckDraw = "TodayLuckDraw";  // text: Unix seconds
inline constexpr std::string_view TodayAdVedio = "TodayAdVedio";    // rewarded videos granted

// Achievement counters.
inline constexpr std::string_view TransportCount = "TransportCount";              // 货车
inline constexpr std::string_view PoliceCount = "PoliceCount";                    // 警车
inline constexpr std::string_view ReceiveVisitorsCount = "ReceiveVisitorsCount";  // 的士
inline constexpr std::string_view AmbulanceCount = "AmbulanceCount";              // 救护车
inline constexpr std::string_view FireControlCount = "FireControlCount";          // 消防车
inline constexpr std::string_view DestroyCarCount = "DestroyCarCount";
inline constexpr std::string_view StreeLightCount = "StreeLightCount";
inline constexpr std::string_view PaticleCount = "PaticleCount";  // raised from 1 when absent

// Guides and level bookkeeping.
inline constexpr std::string_view Guide1 = "Guide1";  // 0 not shown, 1 showing, 2 done
inline constexpr std::string_view Guide2 = "Guide2";
inline constexpr std::string_view Guide3 = "Guide3";  // flag
inline constexpr std::string_view inspireTextIndex = "inspireTextIndex";
inline constexpr std::string_view NormalLocationCount = "NormalLocationCount";
inline constexpr std::string_view NewYorkShown = "NewYorkShown";
inline constexpr std::string_view AndroidReviewAppearNum = "AndroidReviewAppearNum";
inline constexpr std::string_view AndroidReviewGiven = "AndroidReviewGiven";
inline constexpr std::string_view LeaderboardBest = "LeaderboardBest";  // desktop leaderboard

// Settings.
inline constexpr std::string_view Audio = "Audio";          // 1: sound off
inline constexpr std::string_view Vibration = "Vibration";  // 1: vibration off

// First start and the garage.
inline constexpr std::string_view VIP = "VIP";  // absent until the first start is done
inline constexpr std::string_view IndicatorForVIP = "IndicatorForVIP";
inline constexpr std::string_view sysString = "sysString";  // text: last VIP-gift check
inline constexpr std::string_view CarType = "CarType";      // text: one of the three below
inline constexpr std::string_view CarId = "CarId";
inline constexpr std::string_view NormalCarType = "NormalCar";
inline constexpr std::string_view VideoCarType = "VideoCar";
inline constexpr std::string_view VIPCarType = "VIPCar";

// Consent.
inline constexpr std::string_view isGDPRApplicable = "isGDPRApplicable";
inline constexpr std::string_view isGDPRVerified = "isGDPRVerified";
inline constexpr std::string_view isPersonalizedContentallowed = "isPersonalizedContentallowed";
inline constexpr std::string_view hasConsentTaken = "hasConsentTaken";
inline constexpr std::string_view toggleads = "toggleads";
inline constexpr std::string_view toggleanalytics = "toggleanalytics";

// Numbered keys.
inline IndexedKey LevelStar(int level) {
    return {"LevelStar", level};
}  // best stars, 1 to 3
// The streak has reached 5 * (k + 1) passes at least once (k = 0 to 4).
inline IndexedKey ContinuousPassFlag(int k) {
    return {ContinuousPassCount, k};
}
inline IndexedKey TaskReward(int row) {
    return {"TaskReward", row};
}  // 1-based task row
inline IndexedKey Achievement(int row) {
    return {"Achievement", row};
}  // 1-based row
inline IndexedKey VIPCar(int k) {
    return {VIPCarType, k};
}
inline IndexedKey NormalCar(int id) {
    return {NormalCarType, id};
}
inline IndexedKey VideoCar(int id) {
    return {VideoCarType, id};
}
inline IndexedKey VideoRemained(int id) {
    return {"VideoRemained", id};
}

}  // namespace StoreKey
