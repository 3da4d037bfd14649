#pragma once
// Identifiers and keys of the outside services and how the desktop stand-ins behave. Read from the
// shipped assets/settings.json, then from settings.json in the data folder (its values win), then
// from the command line (package type, offline). The identifiers are never logged.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

struct ServiceSettings {
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    std::string analyticsKey;
    std::string leaderboardId;
    std::string storePage;  // http or https
    std::string bridgeClass;
    std::string makerPage;  // http or https
    // Desktop host.
    std::string package = "AD";  // the host's answer to the package-type question
    std::string channel = "desktop";
    bool online = true;              // network reachability the device reports
    float videoSeconds = 5;          // length of a rewarded video
    float adLoadSeconds = 1;         // the advertising package loads a video this long
    float adFailRate = 0;            // share of loads that fail, 0 to 1
    float overlaySeconds = 1.5f;     // kept for older settings files; nothing is drawn for it
    bool consentRulesApply = true;   // the advertising package's answer: privacy rules apply here
    bool signInSucceeds = true;      // the game services accept the local player
    bool bannerPlaceholder = false;  // shows where a phone's banner would sit, for layout checks
    // Remote configuration: values that win over the callers' defaults.
    using RemoteValue = std::variant<std::string, double, bool>;
    std::map<std::string, RemoteValue, std::less<>> remoteConfig;
    std::filesystem::path dataFolder;  // where the analytics and host logs go; empty: nowhere

    // The settings in force (defaults until Load).
    static ServiceSettings& Get();
    // Reads the shipped file and the data folder's over it. A file that is not JSON is left out
    // whole; a member of the wrong kind, an unknown member or an address that is not http(s)
    // keeps the value it had. False when anything was left out; `error` then names it all in one
    // line.
    static bool Load(const std::filesystem::path& dataFolder, std::string* error = nullptr);
    // Applies one settings text (a JSON object) over `s`, as Load does for each file.
    static bool Apply(ServiceSettings& s, const std::string& json, std::string* error = nullptr);
    // An address the browser may be asked to open: http:// or https:// and a host, no spaces or
    // control characters.
    static bool WebAddress(std::string_view url);
};
