/*
 * Reads the level layouts from JSON, checks them and picks the one a level number plays. read
 * fills a local table entry by entry, passing each level through readList for the form of its
 * lists and checkLevel for what the road builder needs, and stops at the first fault. Only a
 * complete table reaches RoadTypes, so the member holds either all the levels or nothing. choose
 * then maps any level number through layoutFor and hands out copies of the two lists.
 */
#include "game/level/LayoutTable.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonAsset.h"
#include "game/level/CrossingCode.h"
#include "game/level/RoadCatalog.h"

namespace {

using nlohmann::json;

// The entry comes first here but goes last into TableError, so mind the order when adding a
// member.
TableError fault(std::string entry, std::string member, std::string what) {
    return TableError{std::string(LayoutTable::kFile), 0, std::move(member), std::move(what),
                      std::move(entry)};
}

std::string excerpt(const json& v) {
    return eng::JsonAsset::quote(v, 21);
}

// Appends to `out` and may leave it partly filled on a fault; read then drops the whole table.
std::optional<TableError> readList(const json& level, const char* key, const std::string& entry,
                                   std::vector<int32_t>& out) {
    auto it = level.find(key);
    if (it == level.end()) return fault(entry, key, "missing");
    if (!it->is_array() || it->empty()) return fault(entry, key, "not a list of numbers");
    if (it->size() > LayoutTable::kMaxPieces)
        return fault(entry, key,
                     std::to_string(it->size()) + " pieces; at most " +
                         std::to_string(LayoutTable::kMaxPieces) + " are allowed");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& v = (*it)[i];
        // Numbers written with a fraction or exponent, such as 3.0, parse as floating point and
        // are refused.
        if (!v.is_number_integer()) return fault(entry, key, "not a list of numbers");
        // Whole numbers of any size parse; the codes are small.
        const bool small = v.is_number_unsigned()
                               ? v.get<uint64_t>() <= 1000
                               : v.get<int64_t>() >= -1000 && v.get<int64_t>() <= 1000;
        // Has to come before the narrowing to 32 bits: 4294967299 would otherwise shrink to 3 and
        // pass for a valid code.
        if (!small)
            return fault(entry, key,
                         "piece " + std::to_string(i + 1) + " holds " + excerpt(v) +
                             ", no code of a road or a crossing");
        out.push_back(v.get<int32_t>());
    }
    return std::nullopt;
}

// What the builder relies on beyond the format.
std::optional<TableError> checkLevel(const std::string& entry, const std::vector<int32_t>& roads,
                                     const std::vector<int32_t>& crossings,
                                     const RoadCatalog* catalog) {
    // Comes first because the loop below uses one index for both lists.
    if (roads.size() != crossings.size())
        return fault(entry, "crossings",
                     "the lists differ in length (" + std::to_string(roads.size()) + " roads, " +
                         std::to_string(crossings.size()) + " crossings)");
    int32_t pickUps = 0, drops = 0;
    for (size_t i = 0; i < roads.size(); ++i) {
        const std::string piece = "piece " + std::to_string(i + 1);
        // With a catalog the code needs an actual template; without one only the range 0 to
        // kRoadCodes - 1 can be checked.
        if (catalog ? !catalog->has(roads[i]) : roads[i] < 0 || roads[i] >= RoadCatalog::kRoadCodes)
            return fault(entry, "roads",
                         piece + " is road code " + std::to_string(roads[i]) +
                             ", which has no road template");
        if (!crossingcode::known(crossings[i]))
            return fault(entry, "crossings",
                         piece + " is crossing index " + std::to_string(crossings[i]) +
                             ", which the road builder does not know");
        pickUps += crossingcode::is(crossings[i], CrossingCode::PickUp) ? 1 : 0;
        // Each drop-off point ends a road segment, so four of them make the five segments the
        // builder can hold.
        drops += crossingcode::is(crossings[i], CrossingCode::DropOff) ? 1 : 0;
    }
    // The last passenger leaves at the final destination, which needs no drop-off index.
    if (pickUps != drops + 1)
        return fault(entry, "crossings",
                     std::to_string(pickUps) + " pick-up points and " + std::to_string(drops) +
                         " drop-off points; a level has one pick-up point more");
    if (drops > LayoutTable::kMaxDropOffs)
        return fault(entry, "crossings",
                     std::to_string(drops) + " drop-off points; at most " +
                         std::to_string(LayoutTable::kMaxDropOffs) + " are allowed");
    return std::nullopt;
}

}  // namespace

std::optional<TableError> LayoutTable::read(std::string_view text, const RoadCatalog* catalog) {
    // Emptied before anything is checked, so every fault return below leaves no levels of an
    // earlier read behind.
    RoadTypes.clear();
    json doc;
    std::string why;
    if (!eng::JsonAsset::parse(text, doc, &why)) return fault("", "", "not JSON (" + why + ")");
    auto levels = doc.is_object() ? doc.find("levels") : doc.end();
    if (!doc.is_object() || levels == doc.end() || !levels->is_array())
        return fault("", "", "no \"levels\" list");
    if (levels->size() > static_cast<size_t>(kLevels))
        return fault("", "levels",
                     std::to_string(levels->size()) + " entries; there are " +
                         std::to_string(kLevels) + " levels");
    // Two lists per level, placed by level number and not by position in the file: level 3 fills
    // lists 4 and 5 wherever its entry stands.
    std::vector<std::vector<int32_t>> table(2 * kLevels);
    std::vector<bool> seen(kLevels, false);
    for (size_t e = 0; e < levels->size(); ++e) {
        const json& level = (*levels)[e];
        const std::string where = "entry " + std::to_string(e + 1);
        auto num = level.is_object() ? level.find("level") : level.end();
        if (!level.is_object() || num == level.end() || !num->is_number_integer())
            return fault(where, "level", "missing or not a whole number");
        // An oversized unsigned number is cut to 1000, which the range test refuses, instead of
        // being converted to a signed type it may not fit. The message still quotes the number as
        // written.
        const int64_t n =
            num->is_number_unsigned() && num->get<uint64_t>() > 1000 ? 1000 : num->get<int64_t>();
        if (n < 1 || n > kLevels) return fault(where, "level", excerpt(*num) + " is not 1..60");
        const std::string entry = "level " + std::to_string(n);
        // Has to precede readList, which would append a repeated level's pieces to the first
        // one's.
        if (seen[n - 1]) return fault(entry, "level", "given twice");
        seen[n - 1] = true;
        auto& roads = table[2 * (n - 1)];
        auto& crossings = table[2 * (n - 1) + 1];
        if (auto f = readList(level, "roads", entry, roads)) return f;
        if (auto f = readList(level, "crossings", entry, crossings)) return f;
        if (auto f = checkLevel(entry, roads, crossings, catalog)) return f;
    }
    // Names the lowest absent level; an empty "levels" list is reported as level 1 missing.
    for (int32_t n = 1; n <= kLevels; ++n)
        if (!seen[n - 1]) return fault("level " + std::to_string(n), "", "missing");
    RoadTypes = std::move(table);
    return std::nullopt;
}

// Passes no catalog, so road codes are checked by range only. `error` is written only on a fault.
bool LayoutTable::parse(std::string_view text, std::string* error) {
    auto f = read(text);
    if (f && error) *error = f->message();
    return !f;
}

// Needs a table that was read successfully and a layout level of 1 to 60, not a raw level number;
// layoutFor converts one. The reference holds until the table is read again.
const std::vector<int32_t>& LayoutTable::roads(int32_t layoutLevel) const {
    assert(layoutLevel >= 1 && layoutLevel <= kLevels && !RoadTypes.empty());
    return RoadTypes[2 * (layoutLevel - 1)];
}

const std::vector<int32_t>& LayoutTable::crossings(int32_t layoutLevel) const {
    assert(layoutLevel >= 1 && layoutLevel <= kLevels && !RoadTypes.empty());
    return RoadTypes[2 * (layoutLevel - 1) + 1];
}

int32_t LayoutTable::layoutFor(int32_t level) {
    // Below 1 there is no layout; the table's first level stands in rather than reading
    // outside the table.
    if (level < 1) return 1;
    if (level >= 61) {
        // Remainders 0 to 20 move up by 40 and the rest stay, which yields 21 to 60: level 61
        // plays 21, 80 plays 40, 81 plays 41, 100 plays 60, and 101 starts again at 21.
        uint32_t m = static_cast<uint32_t>(level) % 40u;
        return m <= 20 ? static_cast<int32_t>(m) + 40 : static_cast<int32_t>(m);
    }
    return level;
}

// Level 101 keeps 101 as its stored number but lays layout 21, whose lists are 40 and 41. On an
// empty table the numbers are still set and both lists stay empty.
LayoutChoice LayoutTable::choose(int32_t level) const {
    LayoutChoice c;
    c.storedLevel = storedLevelFor(level);
    c.layoutLevel = layoutFor(level);
    c.LevelNumber = 2 * c.layoutLevel - 2;
    if (!RoadTypes.empty()) {
        c.RoadType = RoadTypes[c.LevelNumber];
        c.crossingIndex = RoadTypes[c.LevelNumber + 1];
    }
    return c;
}
