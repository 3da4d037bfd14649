#pragma once
// Typed lookups of remote configuration by key. No remote service is asked: each lookup returns
// the caller's default, unless the data folder's settings.json ("remoteConfig") gives the key a
// value of the same kind.
#include <cstdint>
#include <string>
#include <string_view>

class RemoteConfig {
  public:
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int64_t GetLong(std::string_view key, int64_t defaultValue) const;
    bool GetBoolean(std::string_view key, bool defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const;
};
