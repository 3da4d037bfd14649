#pragma once
// A named resource read and parsed as JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class JsonAsset {
  public:
    // Parses `text`; false, with a one-line `error` (where and what), when it is not JSON.
    static bool parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
    // Reads the resource `name` (see Assets) and parses it.
    static bool read(std::string_view name, nlohmann::json& out, std::string* error = nullptr);
};

}  // namespace eng
