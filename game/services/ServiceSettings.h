#pragma once
// Identifiers and keys of the outside services and how the desktop host behaves. Read from the
// shipped assets/settings.json, then from settings.json in the data folder (its values win), then
// from the command line (package type, offline). The identifiers are never logged.
#include <filesystem>
#include <string>

struct ServiceSettings {
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    std::string analyticsKey;
    std::string leaderboardId;
    std::string storePage;
    std::string bridgeClass;
    std::string makerPage;
    // Desktop host.
    std::string package = "AD";  // the host's answer to the package-type question
    std::string channel = "desktop";
    bool online = true;                // network reachability the device reports
    float videoSeconds = 5;            // length of a rewarded video
    float adLoadSeconds = 1;           // the advertising package loads a video this long
    float adFailRate = 0;              // share of loads that fail, 0 to 1
    float overlaySeconds = 1.5f;       // splash, banner and interstitial overlays
    std::filesystem::path dataFolder;  // where the analytics and host logs go; empty: nowhere

    // The settings in force (defaults until Load).
    static ServiceSettings& Get();
    // Reads the shipped file and the data folder's over it; a missing or broken file leaves the
    // values it would have set. False when a file was present but unreadable as settings.
    static bool Load(const std::filesystem::path& dataFolder, std::string* error = nullptr);
    // Applies one settings text (JSON object) over `s`; false when it is not a JSON object.
    static bool Apply(ServiceSettings& s, const std::string& json, std::string* error = nullptr);
};
