/*
 * Turns settings texts into the one shared settings object. Load applies the shipped text first
 * and the data folder's second, so the later one overwrites member by member. Apply parses a text
 * and matches its members against tables that pair a name with a pointer into the settings; the
 * pointer's type decides which JSON kind is accepted. Problems are gathered rather than stopping
 * the work, so one bad member does not keep the others from taking effect.
 */
#include "game/services/ServiceSettings.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/JsonAsset.h"

namespace {

using Json = nlohmann::json;

// One member of a settings object and where its value goes.
struct Member {
    const char* name;
    // The alternative held here also selects the check made in read: text, number or true/false.
    std::variant<std::string*, float*, bool*> target;
    bool web = false;  // an address the browser opens
};

// Joins problems with "; " so that several still make one line, as in "first; second".
void add(std::string& problems, const std::string& what) {
    if (!problems.empty()) problems += "; ";
    problems += what;
}

// Reads the members of `j` into their targets; anything it cannot take is added to `problems`.
void read(const Json& j, const std::vector<Member>& members, const std::string& prefix,
          std::string& problems) {
    // Walks the members of the JSON, not the table, so a misspelt name is reported; a table entry
    // the JSON does not mention keeps its value.
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The prefix tells nested members apart in messages, for example "desktopHost.online".
        const std::string name = prefix + it.key();
        const Member* m = nullptr;
        for (const Member& c : members)
            if (it.key() == c.name) m = &c;
        if (!m) {
            add(problems, "unknown member \"" + name + "\"");
            continue;
        }
        const Json& v = it.value();
        if (auto* s = std::get_if<std::string*>(&m->target)) {
            if (!v.is_string()) {
                add(problems, "\"" + name + "\" should be text");
            } else if (m->web && !ServiceSettings::WebAddress(v.get<std::string>())) {
                add(problems, "\"" + name + "\" is not an http or https address");
            } else {
                **s = v.get<std::string>();
            }
        } else if (auto* f = std::get_if<float*>(&m->target)) {
            if (!v.is_number())
                add(problems, "\"" + name + "\" should be a number");
            else
                **f = v.get<float>();
        } else if (auto* b = std::get_if<bool*>(&m->target)) {
            if (!v.is_boolean())
                add(problems, "\"" + name + "\" should be true or false");
            else
                **b = v.get<bool>();
        }
    }
}

// Each value keeps its JSON kind, since the typed lookups match on it. Numbers are stored as
// double whether written 3 or 3.0. A key set by an earlier text is replaced, and keys not named
// here stay.
void readRemote(const Json& j, ServiceSettings& s, std::string& problems) {
    if (!j.is_object()) {
        add(problems, "\"remoteConfig\" should be an object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Json& v = it.value();
        if (v.is_string())
            s.remoteConfig[it.key()] = v.get<std::string>();
        else if (v.is_boolean())
            s.remoteConfig[it.key()] = v.get<bool>();
        else if (v.is_number())
            s.remoteConfig[it.key()] = v.get<double>();
        else
            add(problems,
                "\"remoteConfig." + it.key() + "\" should be text, a number or true/false");
    }
}

}  // namespace

// Built with the defaults on the first call and kept until exit, so references to it stay valid.
ServiceSettings& ServiceSettings::Get() {
    static ServiceSettings settings;
    return settings;
}

bool ServiceSettings::WebAddress(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.size() < scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) same = false;
        if (same) {
            rest = url.substr(scheme.size());
            break;
        }
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : rest) {
        // Without this cast a byte above 0x7F could be negative where char is signed and fail the
        // control-character test; as it is, such bytes pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\\') return false;
    }
    return true;
}

bool ServiceSettings::Apply(ServiceSettings& s, const std::string& json, std::string* error) {
    Json j;
    std::string why;
    // An empty `why` here is taken to mean text that parsed but is no object, such as [1].
    if (!eng::JsonAsset::parse(json, j, &why) || !j.is_object()) {
        if (error) *error = why.empty() ? "not a JSON object" : "not JSON (" + why + ")";
        return false;
    }
    // These pointers lead into `s`, so the tables are rebuilt on each call and must not outlive
    // it.
    const std::vector<Member> top = {
        {"bannerAdUnit", &s.bannerAdUnit},
        {"interstitialAdUnit", &s.interstitialAdUnit},
        {"rewardedVideoAdUnit", &s.rewardedVideoAdUnit},
        {"analyticsKey", &s.analyticsKey},
        {"leaderboardId", &s.leaderboardId},
        {"storePage", &s.storePage, true},
        {"bridgeClass", &s.bridgeClass},
        {"makerPage", &s.makerPage, true},
    };
    const std::vector<Member> host = {
        {"package", &s.package},
        {"channel", &s.channel},
        {"online", &s.online},
        {"videoSeconds", &s.videoSeconds},
        {"adLoadSeconds", &s.adLoadSeconds},
        {"adFailRate", &s.adFailRate},
        {"overlaySeconds", &s.overlaySeconds},
        {"consentRulesApply", &s.consentRulesApply},
        {"signInSucceeds", &s.signInSucceeds},
        {"bannerPlaceholder", &s.bannerPlaceholder},
    };
    std::string problems;
    // The two nested objects are read on their own below.
    Json flat = j;
    // `top` does not list these two names, so read would report them as unknown; `j` still holds
    // them for the lookups below.
    flat.erase("desktopHost");
    flat.erase("remoteConfig");
    read(flat, top, "", problems);
    if (auto it = j.find("desktopHost"); it != j.end()) {
        if (it->is_object())
            read(*it, host, "desktopHost.", problems);
        else
            add(problems, "\"desktopHost\" should be an object");
    }
    if (auto it = j.find("remoteConfig"); it != j.end()) readRemote(*it, s, problems);
    // False does not mean nothing changed: the members that passed are already written to `s`.
    if (problems.empty()) return true;
    if (error) *error = problems;
    return false;
}

// Works over the values now in force and does not go back to the defaults first, so a second Load
// keeps whatever its files do not mention.
bool ServiceSettings::Load(const std::filesystem::path& dataFolder, std::string* error) {
    ServiceSettings& s = Get();
    s.dataFolder = dataFolder;
    std::string problems;
    std::string shipped, why;
    // Shipped settings that cannot be read are passed over without a message; only a text that was
    // read and has problems is reported.
    if (eng::Assets::readText("settings", shipped) && !Apply(s, shipped, &why))
        problems = "the shipped settings: " + why;
    if (!dataFolder.empty()) {
        // No file there is the usual case; anything else in its place (a folder, a device, a
        // file too large) is read no further and said.
        const std::filesystem::path file = dataFolder / "settings.json";
        // The error_code form reports failure without throwing. symlink_status looks at a link
        // itself, so a link to nowhere counts as present and goes on to the read.
        std::error_code ec;
        const bool absent = std::filesystem::symlink_status(file, ec).type() ==
                            std::filesystem::file_type::not_found;
        std::string text;
        // The shipped settings may have left their message in it.
        why.clear();
        if (absent) {
        } else if (!eng::FileReader::read(file, text, eng::Assets::kMaxTextBytes, &why)) {
            add(problems, why);
        } else if (!Apply(s, text, &why)) {
            add(problems, file.string() + ": " + why);
        }
    }
    if (problems.empty()) return true;
    if (error) *error = problems;
    return false;
}
