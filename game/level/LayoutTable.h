#pragma once
// The 60 level layouts, read from content/layouts.json: for each level its road codes and a
// parallel list of crossing indices, kept as 120 lists in level order (list 2(L-1) holds the
// road codes of level L, list 2(L-1)+1 its crossing indices).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TableError.h"

class RoadCatalog;

// What building a level number selects.
struct LayoutChoice {
    int32_t storedLevel = 1;        // the value "CurrentLevel" takes (unwrapped)
    int32_t layoutLevel = 1;        // the layout laid, 1..60
    int32_t LevelNumber = 0;        // index of its road-code list, 2(layoutLevel - 1)
    std::vector<int32_t> RoadType;  // copies: changing them leaves the table as it was
    std::vector<int32_t> crossingIndex;
};

class LayoutTable {
  public:
    static constexpr int32_t kLevels = 60;
    static constexpr std::string_view kFile = "content/layouts";
    // A level far longer than any shipped one (75 pieces) would take minutes to lay.
    static constexpr size_t kMaxPieces = 100;
    // The road builder keeps the crossings of five road segments: four drop-off points at most.
    static constexpr int32_t kMaxDropOffs = 4;

    // Replaces the table with the levels in `json` ({"levels": [{"level", "roads",
    // "crossings"}, ...]}, levels 1..60 each once, both lists of a level the same length, every
    // crossing index one the builder knows, one pick-up point more than drop-off points). With
    // `roads`, every road code must have a template there. On a fault, which names the level and
    // the member, the table is left empty.
    std::optional<TableError> read(std::string_view json, const RoadCatalog* roads = nullptr);
    // The same, with the fault as one line.
    bool parse(std::string_view json, std::string* error = nullptr);

    bool empty() const { return RoadTypes.empty(); }
    const std::vector<int32_t>& roads(int32_t layoutLevel) const;
    const std::vector<int32_t>& crossings(int32_t layoutLevel) const;

    // The layout a level number plays: 0 (never played) and anything below it count as level
    // 1; 1..60 play themselves; above 60 levels 21..60 repeat in a cycle of 40.
    static int32_t layoutFor(int32_t level);
    // The value "CurrentLevel" takes: the level itself, or 1 for 0 and below.
    static int32_t storedLevelFor(int32_t level) { return level < 1 ? 1 : level; }
    // The level's choice: stored number, layout, list index and copies of the two lists.
    LayoutChoice choose(int32_t level) const;

    std::vector<std::vector<int32_t>> RoadTypes;
};
