#include "game/data/ConfigTables.h"

#include <mutex>
#include <string>
#include <vector>

#include "game/data/TableReader.h"

namespace {

// The text a table was last read from cleanly, and its rows. The tables are read again as every
// level starts (and once by the start-up check, perhaps on a thread of its own), nearly always
// from the same text, and the same text gives the same rows: a copy of them stands for the read.
template <class Row>
struct LastRead {
    std::mutex lock;
    std::string json;
    std::vector<Row> rows;
    bool kept = false;
};

// Runs `readRow` for every row of the table; members are read in the table's column order.
template <class Row, class ReadRow>
std::optional<TableError> parse(std::string_view table, std::string_view json,
                                std::vector<Row>& out, ReadRow readRow) {
    static LastRead<Row> last;
    {
        std::lock_guard<std::mutex> hold(last.lock);
        if (last.kept && last.json == json) {
            out = last.rows;
            return std::nullopt;
        }
    }
    out.clear();
    TableReader r(table, json);
    out.reserve(r.rows());
    for (size_t i = 0; r.ok() && i < r.rows(); ++i) {
        if (!r.beginRow(i)) break;
        Row row;
        if (!readRow(r, row)) break;
        out.push_back(std::move(row));
    }
    std::optional<TableError> error = r.error();
    if (!error) {
        std::lock_guard<std::mutex> hold(last.lock);
        last.json.assign(json);
        last.rows = out;
        last.kept = true;
    }
    return error;
}

}  // namespace

std::optional<TableError> ConfigTables::ParseLevels(std::string_view json,
                                                    std::vector<LevelData>& out) {
    return parse(kLevel, json, out, [](TableReader& r, LevelData& d) {
        return r.readInt("level", d.level) && r.readInt("taskCount", d.taskCount) &&
               r.readInt("time", d.time) &&
               // The clock runs down from the time: a level without one ends as it starts.
               (d.time > 0 ||
                r.refuse("time",
                         std::to_string(d.time) + " is not a time: it must be 1 second or more")) &&
               r.readInt("lockStar", d.lockStar) && r.readText("car", d.car) &&
               r.readInt("Night", d.night) && r.readInt("Crossing", d.crossing) &&
               r.readInt("ColourLight", d.streeLigt);
    });
}

std::optional<TableError> ConfigTables::ParseTasks(std::string_view json,
                                                   std::vector<TaskData>& out) {
    return parse(kTask, json, out, [](TableReader& r, TaskData& d) {
        return r.readText("taskType", d.taskType) && r.readText("taskContent", d.taskContent) &&
               r.readText("rewardType", d.rewardType) && r.readInt("reward", d.reward) &&
               r.readOptionalText("en", d.taskContentEn);
    });
}

std::optional<TableError> ConfigTables::ParseAchievements(std::string_view json,
                                                          std::vector<AchievementData>& out) {
    return parse(kAchievement, json, out, [](TableReader& r, AchievementData& d) {
        return r.readText("任务类型", d.type) && r.readText("图标", d.icon) &&
               r.readText("任务内容", d.content) && r.readText("奖励类型", d.rewardType) &&
               r.readInt("奖励数量", d.reward) && r.readOptionalText("en", d.contentEn);
    });
}

std::optional<TableError> ConfigTables::ParseTalkList(std::string_view json,
                                                      std::vector<TalkListData>& out) {
    return parse(kTalkList, json, out, [](TableReader& r, TalkListData& d) {
        return r.readText("车型", d.car) && r.readText("类型", d.type) &&
               r.readText("对话内容", d.content) && r.readOptionalText("en", d.contentEn);
    });
}
