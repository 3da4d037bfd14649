#include "game/services/MobileUtil.h"

#include <nlohmann/json.hpp>

#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/services/AndroidPlatformUtil.h"
#include "game/services/ServiceSettings.h"

namespace {

constexpr size_t kLineRoom = 256;

void call(std::string_view method) {
    AndroidPlatformUtil::Get().CallAndroidMethod(method);
}

// `text` as a JSON string's contents, written as the JSON library writes it; false for text it
// would have to mend (bytes that are not plain ASCII), which the library then writes.
bool appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) return false;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    return true;
}

}  // namespace

bool MobileUtil::NetworkReachable() {
    return ServiceSettings::Get().online;
}

bool MobileUtil::AdsReachable() const {
    return packageType == PackageType::AD && NetworkReachable();
}

void MobileUtil::CallPackageType() {
    call("CallPackageType");
}

void MobileUtil::CallChannelID() {
    call("CallChannelID");
}

void MobileUtil::CallVedioRewardAD() {
    if (AdsReachable()) call("CallVedioRewardAd");
}

void MobileUtil::CallSplashAD() {
    if (AdsReachable()) call("CallSplashAd");
}

void MobileUtil::CallSplashADOnce() {
    if (splashAsked_) return;
    splashAsked_ = true;
    CallSplashAD();
}

void MobileUtil::CallBannerAD() {
    if (AdsReachable()) call("CallBannerAd");
}

void MobileUtil::CallInterstialAD() {
    if (AdsReachable()) call("CallInterstialAd");
}

void MobileUtil::Call_BackPressed() {
    if (packageType != PackageType::WHITE) call("BackPressed");
}

void MobileUtil::AnalyticsInit() {
    // The service starts with the application key and the channel, then logs the player in; the
    // key itself stays out of every record. A later answer of the host changes the channel only.
    if (analyticsStarted_) return;
    analyticsStarted_ = true;
    appendAnalytics("");
}

void MobileUtil::AnalyticsEvent(std::string_view eventName) {
    if (!channelID) return;
    if (eng::store().getInt(StoreKey::toggleanalytics) != 0) return;
    events_.add(eventName);
    appendAnalytics(eventName);
}

void MobileUtil::appendAnalytics(std::string_view eventName) {
    const std::filesystem::path& folder = ServiceSettings::Get().dataFolder;
    if (folder.empty()) return;
    const std::string_view channel = channelID ? std::string_view(*channelID) : std::string_view();
    // Events come during play: one is written without the JSON library, into a line whose room
    // is kept, with its keys in the order the library gives them.
    if (line_.capacity() < kLineRoom) line_.reserve(kLineRoom);
    line_.clear();
    if (!eventName.empty()) {
        line_ += "{\"channel\":\"";
        bool plain = appendEscaped(line_, channel);
        line_ += "\",\"event\":\"";
        plain = plain && appendEscaped(line_, eventName);
        line_ += "\",\"params\":{}}";
        if (plain) {
            analytics_.append(folder, line_);
            return;
        }
    }
    nlohmann::json line;
    if (eventName.empty()) {
        line["login"] = {{"account", "desktop"}, {"gender", "male"}, {"age", "1"},
                         {"server", "1"},        {"level", 1},       {"role", "1"}};
    } else {
        line["event"] = std::string(eventName);
        line["params"] = nlohmann::json::object();
    }
    line["channel"] = std::string(channel);
    analytics_.append(folder, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
