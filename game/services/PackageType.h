#pragma once
// The kind of package the host shipped the game in; only AD allows host videos and advertising.
#include <cstdint>
#include <string_view>

enum class PackageType : int32_t { WHITE = 0, UNION = 1, AD = 2 };

// The host's answer as a package type: "WHITE", "UNION" or "AD"; anything else is WHITE.
inline PackageType PackageTypeFromText(std::string_view text) {
    if (text == "AD") return PackageType::AD;
    if (text == "UNION") return PackageType::UNION;
    return PackageType::WHITE;
}
