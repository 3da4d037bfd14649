/*
 * Answers each typed lookup from the settings' map through one helper, which yields null both for
 * a missing key and for a value of another kind, so either case falls back to the caller's
 * default.
 */
#include "game/services/RemoteConfig.h"

#include <cmath>

#include "game/services/ServiceSettings.h"

namespace {

template <class T>
const T* lookup(std::string_view key) {
    const auto& values = ServiceSettings::Get().remoteConfig;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = lookup<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

int64_t RemoteConfig::GetLong(std::string_view key, int64_t defaultValue) const {
    const double* v = lookup<double>(key);
    // Only whole numbers that fit are longs; anything else keeps the default.
    if (!v || std::trunc(*v) != *v || std::fabs(*v) > 9.0e18) return defaultValue;
    // NaN has failed the trunc test and infinity the size test; 9.0e18 lies below 2^63, so the
    // cast cannot overflow.
    return static_cast<int64_t>(*v);
}

bool RemoteConfig::GetBoolean(std::string_view key, bool defaultValue) const {
    const bool* v = lookup<bool>(key);
    return v ? *v : defaultValue;
}

double RemoteConfig::GetDouble(std::string_view key, double defaultValue) const {
    const double* v = lookup<double>(key);
    return v ? *v : defaultValue;
}
