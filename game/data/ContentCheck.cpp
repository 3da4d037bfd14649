/*
 * Reads, parses and checks the four tables one after the other and stops at the first fault. Each
 * table passes three steps, text, rows, content, and a later step relies on the earlier one having
 * succeeded. Faults that belong to a whole table carry row 0, faults in a row its 1-based number.
 */
#include "game/data/ContentCheck.h"

#include <limits>

#include "engine/assets/Assets.h"
#include "game/data/ConfigTables.h"
#include "game/data/GameDataManager.h"

namespace {

// ContentTarget gives the int32 maximum both for a text without digits and for a number too large,
// so digits are looked for first to tell the two faults apart. A target of exactly 2147483647 is
// refused too, being the same value as that marker.
std::optional<TableError> checkTarget(std::string_view table, int row, const char* member,
                                      const std::string& text) {
    bool digit = false;
    for (char c : text) digit = digit || (c >= '0' && c <= '9');
    if (!digit) return TableError{std::string(table), row, member, "holds no digits for a target"};
    if (GameDataManager::ContentTarget(text) == std::numeric_limits<int32_t>::max())
        return TableError{std::string(table), row, member, "its digits do not fit a target"};
    return std::nullopt;
}

}  // namespace

std::optional<TableError> ContentCheck::Run(const ReadTable& readArg) {
    ReadTable read = readArg ? readArg : [](std::string_view n, std::string& t, std::string* e) {
        return eng::Assets::readText(n, t, e);
    };
    // Turns a failed read into a table error, with a general message when the reader gave no
    // reason.
    auto text = [&](std::string_view name, std::string& out) -> std::optional<TableError> {
        std::string why;
        if (read(name, out, &why)) return std::nullopt;
        return TableError{std::string(name), 0, "", why.empty() ? "cannot be read" : why};
    };
    // One buffer serves all four tables; the parsed rows are kept in vectors of their own.
    std::string t;
    std::vector<LevelData> levels;
    if (auto e = text(ConfigTables::kLevel, t)) return e;
    if (auto e = ConfigTables::ParseLevels(t, levels)) return e;
    if (auto e = CheckLevels(levels)) return e;

    std::vector<TaskData> tasks;
    if (auto e = text(ConfigTables::kTask, t)) return e;
    if (auto e = ConfigTables::ParseTasks(t, tasks)) return e;
    if (auto e = CheckTasks(tasks)) return e;

    std::vector<AchievementData> achievements;
    if (auto e = text(ConfigTables::kAchievement, t)) return e;
    if (auto e = ConfigTables::ParseAchievements(t, achievements)) return e;
    if (auto e = CheckAchievements(achievements)) return e;

    std::vector<TalkListData> talk;
    if (auto e = text(ConfigTables::kTalkList, t)) return e;
    if (auto e = ConfigTables::ParseTalkList(t, talk)) return e;
    return CheckTalkList(talk);
}

// Only the number of rows is checked here; the values in each row were checked by ParseLevels.
std::optional<TableError> ContentCheck::CheckLevels(const std::vector<LevelData>& rows) {
    if (rows.size() < kMinLevelRows)
        return TableError{std::string(ConfigTables::kLevel), 0, "",
                          std::to_string(rows.size()) + " rows; the game needs at least " +
                              std::to_string(kMinLevelRows)};
    return std::nullopt;
}

std::optional<TableError> ContentCheck::CheckTasks(const std::vector<TaskData>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto e = checkTarget(ConfigTables::kTask, static_cast<int>(i) + 1, "taskContent",
                                 rows[i].taskContent))
            return e;
    return std::nullopt;
}

std::optional<TableError> ContentCheck::CheckAchievements(
    const std::vector<AchievementData>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto e = checkTarget(ConfigTables::kAchievement, static_cast<int>(i) + 1, "任务内容",
                                 rows[i].content))
            return e;
    return std::nullopt;
}

std::optional<TableError> ContentCheck::CheckTalkList(const std::vector<TalkListData>& rows) {
    // Passengers draw their line from this position of their kind's list to its end.
    struct Need {
        std::string_view car;
        // 0-based, so a kind needs one line more than this number.
        size_t firstDrawn;
    };
    constexpr Need needs[] = {{"的士", 7}, {"警车", 7}, {"货车", 7}, {"救护车", 5}, {"消防车", 7}};
    for (const Need& n : needs) {
        size_t count = 0;
        for (const TalkListData& r : rows) count += r.car == n.car ? 1 : 0;
        // With firstDrawn 7, seven lines fill positions 0 to 6 and leave nothing to draw: 7 <= 7
        // is refused and the message asks for 8.
        if (count <= n.firstDrawn)
            return TableError{std::string(ConfigTables::kTalkList), 0, "车型",
                              std::to_string(count) + " lines for " + std::string(n.car) +
                                  "; at least " + std::to_string(n.firstDrawn + 1) + " are needed"};
    }
    return std::nullopt;
}
