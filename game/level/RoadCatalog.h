#pragma once
// The road templates by code, read from content/roads.json.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/RoadTemplate.h"

class RoadCatalog {
  public:
    // Codes 0..kRoadCodes-1 must all be present.
    static constexpr int32_t kRoadCodes = 49;

    // Replaces the contents with the templates in `json`; false, with a one-line `error` naming
    // the template and field, when the text is not the expected shape. On failure the catalogue
    // is left empty.
    bool parse(std::string_view json, std::string* error = nullptr);
    // The shipped catalogue (content/roads), read once; empty, with a message, when unreadable.
    static const RoadCatalog& shipped();

    bool empty() const { return roads_.empty(); }
    size_t size() const { return roads_.size(); }
    bool has(int32_t code) const {
        return code >= 0 && code < static_cast<int32_t>(roads_.size()) && roads_[code].code == code;
    }
    // The template of `code`; `code` must exist (see has).
    const RoadTemplate& at(int32_t code) const { return roads_[code]; }
    const std::vector<RoadTemplate>& all() const { return roads_; }

  private:
    std::vector<RoadTemplate> roads_;
};
