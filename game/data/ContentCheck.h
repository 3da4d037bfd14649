#pragma once
// The shipped tables, loaded and checked for what the rest of the game relies on beyond their
// format: enough level rows, a target in every task and achievement text, and enough talk lines
// for every vehicle kind. Run once at start; the first fault is returned.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/LevelData.h"
#include "game/data/TableError.h"
#include "game/data/TalkListData.h"
#include "game/data/TaskData.h"

class ContentCheck {
  public:
    using ReadTable = std::function<bool(std::string_view, std::string&, std::string*)>;

    // Loads the four tables through `read` (the assets folder when empty) and checks them.
    static std::optional<TableError> Run(const ReadTable& read = {});

    static std::optional<TableError> CheckLevels(const std::vector<LevelData>& rows);
    static std::optional<TableError> CheckTasks(const std::vector<TaskData>& rows);
    static std::optional<TableError> CheckAchievements(const std::vector<AchievementData>& rows);
    static std::optional<TableError> CheckTalkList(const std::vector<TalkListData>& rows);

    // Rows the lock-level rules read: row 11 at least.
    static constexpr size_t kMinLevelRows = 11;
};
