#include "game/level/LayoutTable.h"

#include <nlohmann/json.hpp>

namespace {

bool fail(std::string* error, const std::string& what) {
    if (error) *error = "layouts: " + what;
    return false;
}

bool readList(const nlohmann::json& level, const char* key, int32_t n, std::vector<int32_t>& out,
              std::string* error) {
    auto it = level.find(key);
    std::string where = "level " + std::to_string(n) + ": \"" + key + "\"";
    if (it == level.end()) return fail(error, where + " missing");
    if (!it->is_array() || it->empty()) return fail(error, where + " is not a list of numbers");
    for (const auto& v : *it) {
        if (!v.is_number_integer()) return fail(error, where + " is not a list of numbers");
        out.push_back(v.get<int32_t>());
    }
    return true;
}

}  // namespace

bool LayoutTable::parse(std::string_view text, std::string* error) {
    RoadTypes.clear();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail(error, "not JSON");
    auto levels = doc.is_object() ? doc.find("levels") : doc.end();
    if (!doc.is_object() || levels == doc.end() || !levels->is_array())
        return fail(error, "no \"levels\" list");
    std::vector<std::vector<int32_t>> table(2 * kLevels);
    std::vector<bool> seen(kLevels, false);
    for (const auto& level : *levels) {
        auto num = level.is_object() ? level.find("level") : level.end();
        if (!level.is_object() || num == level.end() || !num->is_number_integer())
            return fail(error, "an entry without a \"level\" number");
        int32_t n = num->get<int32_t>();
        if (n < 1 || n > kLevels)
            return fail(error, "level " + std::to_string(n) + " is not 1..60");
        if (seen[n - 1]) return fail(error, "level " + std::to_string(n) + " given twice");
        seen[n - 1] = true;
        auto& roads = table[2 * (n - 1)];
        auto& crossings = table[2 * (n - 1) + 1];
        if (!readList(level, "roads", n, roads, error) ||
            !readList(level, "crossings", n, crossings, error))
            return false;
        if (roads.size() != crossings.size())
            return fail(error, "level " + std::to_string(n) + ": the lists differ in length");
    }
    for (int32_t n = 1; n <= kLevels; ++n)
        if (!seen[n - 1]) return fail(error, "level " + std::to_string(n) + " missing");
    RoadTypes = std::move(table);
    return true;
}

const std::vector<int32_t>& LayoutTable::roads(int32_t layoutLevel) const {
    return RoadTypes[2 * (layoutLevel - 1)];
}

const std::vector<int32_t>& LayoutTable::crossings(int32_t layoutLevel) const {
    return RoadTypes[2 * (layoutLevel - 1) + 1];
}

int32_t LayoutTable::layoutFor(int32_t level) {
    // Below 1 there is no layout; the table's first level stands in rather than reading
    // outside the table.
    if (level < 1) return 1;
    if (level >= 61) {
        uint32_t m = static_cast<uint32_t>(level) % 40u;
        return m <= 20 ? static_cast<int32_t>(m) + 40 : static_cast<int32_t>(m);
    }
    return level;
}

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
