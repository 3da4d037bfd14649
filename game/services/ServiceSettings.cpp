#include "game/services/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"

namespace {

void text(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

void number(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) out = it->get<float>();
}

void flag(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

ServiceSettings& ServiceSettings::Get() {
    static ServiceSettings settings;
    return settings;
}

bool ServiceSettings::Apply(ServiceSettings& s, const std::string& json, std::string* error) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    text(j, "bannerAdUnit", s.bannerAdUnit);
    text(j, "interstitialAdUnit", s.interstitialAdUnit);
    text(j, "rewardedVideoAdUnit", s.rewardedVideoAdUnit);
    text(j, "analyticsKey", s.analyticsKey);
    text(j, "leaderboardId", s.leaderboardId);
    text(j, "storePage", s.storePage);
    text(j, "bridgeClass", s.bridgeClass);
    text(j, "makerPage", s.makerPage);
    if (auto host = j.find("desktopHost"); host != j.end() && host->is_object()) {
        text(*host, "package", s.package);
        text(*host, "channel", s.channel);
        flag(*host, "online", s.online);
        number(*host, "videoSeconds", s.videoSeconds);
        number(*host, "adLoadSeconds", s.adLoadSeconds);
        number(*host, "adFailRate", s.adFailRate);
        number(*host, "overlaySeconds", s.overlaySeconds);
    }
    return true;
}

bool ServiceSettings::Load(const std::filesystem::path& dataFolder, std::string* error) {
    ServiceSettings& s = Get();
    s.dataFolder = dataFolder;
    bool good = true;
    std::string shipped;
    if (eng::Assets::readText("settings", shipped))
        if (!Apply(s, shipped, error)) good = false;
    if (!dataFolder.empty()) {
        std::ifstream in(dataFolder / "settings.json");
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            if (!Apply(s, ss.str(), error)) good = false;
        }
    }
    return good;
}
