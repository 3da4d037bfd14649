#pragma once
// The game's data service: the four configuration tables, the progress kept in the store (lock
// level, stars, passes, current and selected level), tasks, achievements and the daily draw.
// One instance per process that outlives every reload of the game scene:
//   GameDataManager::Instance()->GetLockLevel()
#include <cstdint>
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
#include "game/util/Singleton.h"

class GameDataManager : public Singleton<GameDataManager> {
  public:
    GameDataManager();
    GameDataManager(const GameDataManager& o);

    // --- Cached progress ---
    int32_t lockLevel = 0;      // copy of "LockLevel"
    int32_t nextLevelStar = 0;  // copy of "NextLevelStar"

    // --- Tables (records owned here; the other lists point into these) ---
    std::vector<LevelData> levelsData;
    std::vector<TaskData> tasksData;
    std::vector<AchievementData> achievementsData;
    // Display order: reached and not claimed, then open, then claimed (each in table order).
    std::vector<AchievementData*> achievementsDataOrder;
    std::vector<AchievementData*> achievementFinish;
    std::vector<AchievementData*> achievementUnFinish;
    std::vector<AchievementData*> achievementReceive;
    std::vector<TalkListData> talkListData;
    std::vector<TalkListData*> talkListFireControlData;  // "消防车"
    std::vector<TalkListData*> talkListPoliceData;       // "警车"
    std::vector<TalkListData*> talkListTaxiData;         // "的士"
    std::vector<TalkListData*> talkListTruckData;        // "货车"
    std::vector<TalkListData*> talkListAmbulanceData;    // "救护车"

    // Where a table's text comes from: the assets folder unless a test says otherwise.
    std::function<bool(std::string_view name, std::string& text, std::string* error)> readTable;

    // --- Loading: each empties its lists and fills them again; the first content error stops
    // it (rows before the fault stay) and is returned. ---
    std::optional<TableError> DecodeLevelData();
    std::optional<TableError> DecodeTaskData();
    std::optional<TableError> DecodeAchievementData();  // ends with OrderAchievementsData
    std::optional<TableError> DecodeTalkListData();

    // The row of a level number. Numbers past the table read its last row, numbers below 1 its
    // first; an empty table reads as a row of defaults.
    const LevelData& LevelRow(int32_t level) const;

    // --- Progress ---
    int32_t GetLockLevel();  // writes 11 the first time
    int32_t SetLockLevel();  // opens the group at the lock level; the new lock level
    int32_t GetNextLevelStar();
    int32_t SaveNextLevelStar(int32_t addStar);
    void SaveAllStar(int32_t addStar);
    int32_t GetAllStar() const;
    void SaveLevelStar(int32_t level, int32_t star);
    int32_t GetLevelStar(int32_t level) const;
    void SaveTodayPassLevel();
    int32_t GetTodayPassLevel() const;
    void SetSelectLevel(int32_t level);
    int32_t GetSelectLevel() const;
    void SetDataInt(std::string_view key, int32_t value);
    int32_t GetDataInt(std::string_view key) const;

    // Everything a passed level writes except the next level: the first-pass count, the streak
    // and its flags, the best stars, the stars towards the next group, all stars, the passes.
    void RecordLevelPass(int32_t level, int32_t stars);
    // The level to play after a pass: the first of levels 1 to lock level + 1 without stars
    // (the lock level when all have them). Stores it as "CurrentLevel" and returns it.
    int32_t ChooseNextLevel();

    // A granted rewarded video: counts towards the video tasks.
    void SaveTodayAdVedio();

    // --- Tasks and achievements ---
    enum class RewardState { Open, Reached, Claimed };

    // The number formed by every digit of a content text, in order. A text without digits, or
    // one whose digits do not fit 32 bits, gives a target that is never reached.
    static int32_t ContentTarget(std::string_view text);

    // Task n (1-based row). Video tasks count only where videos are offered (`videosCount`).
    // The draw task has no count (-1) and is never claimed here: see the draw below.
    int32_t TaskCount(int n, bool videosCount) const;
    RewardState GetTaskState(int n, bool videosCount) const;
    // Pays a reached, unclaimed task: "TaskReward"+n = 1 and its reward to cash (a negative
    // reward pays nothing; cash stops at the 32-bit limit).
    bool ClaimTask(int n, bool videosCount);

    // The store key an achievement kind counts (empty for the streak kind and unknown kinds).
    static std::string_view AchievementCountKey(std::string_view type);
    // The count shown against the target (the streak kind shows the current streak).
    int32_t AchievementCount(const AchievementData& a) const;
    bool IsAchievementReached(const AchievementData& a) const;
    // Rebuilds the four display lists from the stored flags and counters.
    void OrderAchievementsData();
    void SetAchievementReceive(int index, int32_t targetCount, int32_t currentCount,
                               std::vector<AchievementData*>& listAchievementReceive,
                               std::vector<AchievementData*>& listAchievementUnFinish);
    // By position in achievementsDataOrder (0-based).
    RewardState GetAchievementState(size_t orderIndex) const;
    // Claims a reached achievement: every unclaimed row with the same content text is marked
    // claimed and pays the claimed row's reward.
    bool ClaimAchievement(size_t orderIndex);

    // --- The daily draw ---
    static constexpr int32_t kLuckyDrawWait = 86400;
    // Seconds since the last draw by the time helpers' rule (DateStringFromNow), at least 1; an
    // empty or unreadable stamp counts as 0.
    int32_t LuckyDrawElapsed() const;
    bool IsLuckyDrawAvailable() const { return LuckyDrawElapsed() >= kLuckyDrawWait; }
    // Re-stamps the draw with the time stamp of now when it is available; false (nothing
    // written) while it waits.
    bool TakeLuckyDraw();

  private:
    std::optional<TableError> readText(std::string_view name, std::string& text) const;
    void groupTalk();
    int rowNumber(const AchievementData& a) const;
    bool claimed(const AchievementData& a) const;
};
