#pragma once
// The four configuration tables: their resource names and the loaders that turn their JSON text
// into rows. A loader empties its list first; on a content error it stops at the faulty row,
// keeping the rows before it.
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/LevelData.h"
#include "game/data/TableError.h"
#include "game/data/TalkListData.h"
#include "game/data/TaskData.h"

class ConfigTables {
  public:
    static constexpr std::string_view kLevel = "config/level";
    static constexpr std::string_view kTask = "config/task";
    static constexpr std::string_view kAchievement = "config/achievement";
    static constexpr std::string_view kTalkList = "config/talklist";

    static std::optional<TableError> ParseLevels(std::string_view json,
                                                 std::vector<LevelData>& out);
    static std::optional<TableError> ParseTasks(std::string_view json, std::vector<TaskData>& out);
    static std::optional<TableError> ParseAchievements(std::string_view json,
                                                       std::vector<AchievementData>& out);
    // Reserves the whole array first, so pointers to the rows stay valid while it fills.
    static std::optional<TableError> ParseTalkList(std::string_view json,
                                                   std::vector<TalkListData>& out);
};
