/*
 * Holds the English wording as compile-time pointers to string literals, grouped by the window
 * they belong to. Being inline, each constant is one object across the program however many files
 * include it, and the literals live until exit, so nobody frees them.
 */
#pragma once
// Every text the outside services' screens show: the consent windows, the rating panel and the
// leaderboard, kept together so they move into the string tables in one go.
namespace ServiceTexts {

// Consent window.
inline constexpr const char* kConsentTitle = "YOUR PRIVACY";
// Adjacent literals join with nothing between them, so the space ending each piece but the last
// keeps words apart: "so we " and "can make" give "so we can make".
inline constexpr const char* kConsentBody =
    "We use your data to show ads that suit you and to learn how the game is played, so we "
    "can make it better. Is that all right with you?";
inline constexpr const char* kConsentAccept = "ACCEPT";
inline constexpr const char* kConsentManage = "MANAGE DATA";

// Manage-data window.
inline constexpr const char* kManageTitle = "YOUR DATA";
// This tells the player what data is used, so it has to change together with what the ads and
// analytics do.
inline constexpr const char* kManageBody =
    "Our ad partner may use an advertising ID to pick ads for you. Our analytics count which "
    "levels are played and passed. You can turn either off; the game stays free and complete.";
inline constexpr const char* kManagePolicy = "Read our privacy policy:";
inline constexpr const char* kManageSettings = "CHOOSE";

// Settings window.
inline constexpr const char* kSettingsTitle = "PRIVACY SETTINGS";
inline constexpr const char* kSettingsAds = "Personalised ads";
inline constexpr const char* kSettingsAdsHint = "Ads picked for you";
inline constexpr const char* kSettingsAnalytics = "Analytics";
inline constexpr const char* kSettingsAnalyticsHint = "Help us improve the game";
inline constexpr const char* kSettingsAccept = "SAVE";

// Alert window.
inline constexpr const char* kAlertTitle = "ARE YOU SURE?";
inline constexpr const char* kAlertBody =
    "With a switch off, ads will not be picked for you and we learn less about what to make "
    "better. You can change this any time in the settings.";
inline constexpr const char* kAlertReview = "REVIEW";
inline constexpr const char* kAlertKeep = "KEEP IT OFF";

// Rating panel.
inline constexpr const char* kRateTitle = "ENJOYING CURBSIDE?";
inline constexpr const char* kRateBody = "A quick rating helps other drivers find the game.";
inline constexpr const char* kRateRate = "RATE";
inline constexpr const char* kRateLater = "LATER";
inline constexpr const char* kRateNoThanks = "NO THANKS";

// Leaderboard.
inline constexpr const char* kBoardTitle = "LEADERBOARD";
inline constexpr const char* kBoardWho = "YOU";
inline constexpr const char* kBoardCaption = "best level passed";
inline constexpr const char* kBoardWhere = "Kept on this computer";
inline constexpr const char* kBoardEmpty = "Pass a level to get on the board!";
// The hex escapes are the two UTF-8 bytes of one character. A hex escape takes in every hex digit
// that follows, so a digit or a letter from A to F must not come directly after it.
inline constexpr const char* kBoardStars = " stars  \xC2\xB7  ";
// The leading space parts the words from a number placed before them.
inline constexpr const char* kBoardLevels = " levels passed";

}  // namespace ServiceTexts
