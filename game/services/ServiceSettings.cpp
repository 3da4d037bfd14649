#include "game/services/ServiceSettings.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/JsonAsset.h"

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
    nlohmann::json j;
    std::string why;
    if (!eng::JsonAsset::parse(json, j, &why) || !j.is_object()) {
        if (error) *error = why.empty() ? "not a JSON object" : "not JSON (" + why + ")";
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
        // No file there is the usual case; anything else in its place (a folder, a device, a
        // file too large) is read no further and said.
        const std::filesystem::path file = dataFolder / "settings.json";
        std::error_code ec;
        const bool absent = std::filesystem::symlink_status(file, ec).type() ==
                            std::filesystem::file_type::not_found;
        std::string text, why;
        if (absent) {
        } else if (!eng::FileReader::read(file, text, eng::Assets::kMaxTextBytes, error)) {
            good = false;
        } else if (!Apply(s, text, &why)) {
            good = false;
            if (error) *error = file.string() + ": " + why;
        }
    }
    return good;
}
