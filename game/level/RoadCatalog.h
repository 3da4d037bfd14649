#pragma once
// The road templates by code, read from content/roads.json.
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TableError.h"
#include "game/level/RoadTemplate.h"

// How far any number read from the road templates may go. A piece spans a few units, so a
// coordinate of 64 is already far beyond any joint, label or polygon; the other limits are a few
// times what the shipped pieces use.
struct RoadLimits {
    static constexpr double kMaxCoordinate = 64;
    static constexpr double kMaxRotation = 360;
    static constexpr int32_t kMaxSegmentsForCurve = 64;
    static constexpr size_t kMaxNodes = 16;
    static constexpr size_t kMaxFixedPoints = 8;
    static constexpr size_t kMaxSurfacePolygons = 64;
    static constexpr size_t kMaxPolygonPoints = 16;
    static constexpr size_t kMaxName = 64;
};

class RoadCatalog {
  public:
    // Codes 0..kRoadCodes-1 must all be present.
    static constexpr int32_t kRoadCodes = 49;

    static constexpr std::string_view kFile = "content/roads";

    // Replaces the contents with the templates in `json`; on a fault, which names the template
    // and the member, the catalogue is left empty.
    std::optional<TableError> read(std::string_view json);
    // The same, with the fault as one line.
    bool parse(std::string_view json, std::string* error = nullptr);
    // The shipped catalogue (content/roads), read once; empty, with a message, when unreadable.
    static const RoadCatalog& shipped();

    bool empty() const { return roads_.empty(); }
    size_t size() const { return roads_.size(); }
    bool has(int32_t code) const {
        return code >= 0 && code < static_cast<int32_t>(roads_.size()) && roads_[code].code == code;
    }
    // The template of `code`; `code` must exist (see has).
    const RoadTemplate& at(int32_t code) const {
        assert(has(code) && "a road code without a template");
        return roads_[static_cast<size_t>(code)];
    }
    const std::vector<RoadTemplate>& all() const { return roads_; }

  private:
    std::vector<RoadTemplate> roads_;
};
