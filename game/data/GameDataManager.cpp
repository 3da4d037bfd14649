/*
 * Loads the four configuration tables into rows and keeps the player's progress, tasks,
 * achievements and daily draw in the store. The talk groups and achievement lists hold raw
 * pointers into the rows, so they must be rebuilt whenever the rows change. The level table has to
 * be decoded before the star and lock methods run, as they take their thresholds from it. A passed
 * level enters through RecordLevelPass, which feeds counters that the task and achievement states
 * are worked out from; a claim checks that state first, then writes its mark and the cash in one
 * batch.
 */
#include "game/data/GameDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/store/Store.h"
#include "game/data/ConfigTables.h"
#include "game/data/StoreKey.h"
#include "game/util/GenericFunctionsScript.h"

namespace {

// The lock level of a new player; this row's lockStar is also the first number of stars to
// collect.
constexpr int32_t kFirstLockLevel = 11;
// Flag k stands for a streak of 5 * (k + 1) passes: 5, 10, 15, 20 and 25.
constexpr int kStreakFlags = 5;
constexpr int kNextLevelSearch = 200;

eng::Store& prefs() {
    return eng::store();
}

// Cash plus a reward, kept within 32 bits. A negative reward in the table pays nothing: a
// claim never takes cash away.
int32_t paid(int32_t cash, int32_t reward) {
    // Added in 64 bits so the sum cannot wrap: cash 2147483600 plus 100 gives 2147483647.
    const int64_t sum = int64_t{cash} + std::max(reward, 0);
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// Pointers of `from` that lead into `fromRows`, re-pointed at the same positions in `toRows`.
template <class T>
std::vector<T*> relink(const std::vector<T*>& from, const std::vector<T>& fromRows,
                       std::vector<T>& toRows) {
    std::vector<T*> out;
    out.reserve(from.size());
    // The distance from the start of the old rows is the row's index. Each pointer must lead into
    // fromRows, and toRows must hold the same rows already.
    for (T* p : from) out.push_back(&toRows[static_cast<size_t>(p - fromRows.data())]);
    return out;
}

}  // namespace

GameDataManager::GameDataManager()
    : readTable([](std::string_view name, std::string& text, std::string* error) {
          return eng::Assets::readText(name, text, error);
      }) {}

// A memberwise copy would leave the lists pointing into the other manager's rows. The rows are
// copied first, then the achievement lists are moved over to them position by position.
GameDataManager::GameDataManager(const GameDataManager& o)
    : Singleton(o),
      lockLevel(o.lockLevel),
      nextLevelStar(o.nextLevelStar),
      levelsData(o.levelsData),
      tasksData(o.tasksData),
      achievementsData(o.achievementsData),
      talkListData(o.talkListData),
      readTable(o.readTable) {
    achievementsDataOrder = relink(o.achievementsDataOrder, o.achievementsData, achievementsData);
    achievementFinish = relink(o.achievementFinish, o.achievementsData, achievementsData);
    achievementUnFinish = relink(o.achievementUnFinish, o.achievementsData, achievementsData);
    achievementReceive = relink(o.achievementReceive, o.achievementsData, achievementsData);
    // The talk groups depend on nothing but the rows, so they are built afresh instead of
    // relinked.
    groupTalk();
}

// ---------------------------------------------------------------------------------------------
// Loading

std::optional<TableError> GameDataManager::readText(std::string_view name,
                                                    std::string& text) const {
    std::string why;
    // A reader that was never set counts as a failed read.
    if (readTable && readTable(name, text, &why)) return std::nullopt;
    return TableError{std::string(name), 0, "", why.empty() ? "cannot be read" : why};
}

std::optional<TableError> GameDataManager::DecodeLevelData() {
    // Cleared before the read, so a table that cannot be read leaves no rows of an earlier load
    // behind.
    levelsData.clear();
    std::string text;
    if (auto e = readText(ConfigTables::kLevel, text)) return e;
    return ConfigTables::ParseLevels(text, levelsData);
}

std::optional<TableError> GameDataManager::DecodeTaskData() {
    tasksData.clear();
    std::string text;
    if (auto e = readText(ConfigTables::kTask, text)) return e;
    return ConfigTables::ParseTasks(text, tasksData);
}

std::optional<TableError> GameDataManager::DecodeAchievementData() {
    // The display lists point into the rows: drop them before the rows go.
    achievementsDataOrder.clear();
    achievementFinish.clear();
    achievementUnFinish.clear();
    achievementReceive.clear();
    achievementsData.clear();
    std::string text;
    std::optional<TableError> e = readText(ConfigTables::kAchievement, text);
    if (!e) e = ConfigTables::ParseAchievements(text, achievementsData);
    // Runs after an error as well: a parse error keeps the rows before the faulty one, and these
    // still get their place in the lists.
    OrderAchievementsData();
    return e;
}

std::optional<TableError> GameDataManager::DecodeTalkListData() {
    talkListData.clear();
    std::string text;
    std::optional<TableError> e = readText(ConfigTables::kTalkList, text);
    if (!e) e = ConfigTables::ParseTalkList(text, talkListData);
    groupTalk();
    return e;
}

// Sorts pointers to the talk rows by vehicle kind, keeping table order within a kind. Must follow
// every change to talkListData, which may move the rows. A row of another kind lands in no group.
void GameDataManager::groupTalk() {
    std::vector<TalkListData*>* groups[] = {&talkListFireControlData, &talkListPoliceData,
                                            &talkListTaxiData, &talkListTruckData,
                                            &talkListAmbulanceData};
    // Parallel to groups: the kind at position k fills the list at position k, so both must change
    // together.
    constexpr std::string_view kinds[] = {"消防车", "警车", "的士", "货车", "救护车"};
    for (auto* g : groups) g->clear();
    for (TalkListData& row : talkListData)
        for (size_t k = 0; k < std::size(kinds); ++k)
            if (row.car == kinds[k]) groups[k]->push_back(&row);
}

// Levels are 1-based and clamped to the table: level 0 gives the first row, a level past the end
// the last. With no rows loaded, a default row is returned.
const LevelData& GameDataManager::LevelRow(int32_t level) const {
    static const LevelData kNone{};
    if (levelsData.empty()) return kNone;
    int64_t i = std::clamp<int64_t>(int64_t{level} - 1, 0, int64_t(levelsData.size()) - 1);
    return levelsData[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------------------------
// Progress

int32_t GameDataManager::GetLockLevel() {
    // The first read stores the default, so the key exists from then on.
    if (prefs().hasKey(StoreKey::LockLevel)) {
        lockLevel = prefs().getInt(StoreKey::LockLevel);
    } else {
        lockLevel = kFirstLockLevel;
        prefs().setInt(StoreKey::LockLevel, lockLevel);
    }
    return lockLevel;
}

// Moves the lock level on to the first level whose lockStar differs from the present one. With
// rows 11 to 15 at one value and row 16 at another, lock level 11 becomes 16. Without such a level
// it stops at the last row.
int32_t GameDataManager::SetLockLevel() {
    if (lockLevel < 1) GetLockLevel();  // never read in this process yet
    const int32_t rows = static_cast<int32_t>(levelsData.size());
    const int32_t s = LevelRow(lockLevel).lockStar;
    int32_t i = lockLevel;
    while (i < rows && LevelRow(i).lockStar == s) ++i;
    lockLevel = i;
    prefs().setInt(StoreKey::LockLevel, lockLevel);
    return lockLevel;
}

int32_t GameDataManager::GetNextLevelStar() {
    if (prefs().hasKey(StoreKey::NextLevelStar)) {
        nextLevelStar = prefs().getInt(StoreKey::NextLevelStar);
    } else {
        nextLevelStar = LevelRow(kFirstLockLevel).lockStar;
        prefs().setInt(StoreKey::NextLevelStar, nextLevelStar);
    }
    return nextLevelStar;
}

// Counts down the stars still needed to open the next group and returns what is left.
int32_t GameDataManager::SaveNextLevelStar(int32_t addStar) {
    // The group's opening and the stars left towards the next one are one change.
    eng::Store::Batch change(prefs());
    int32_t a;
    if (prefs().hasKey(StoreKey::NextLevelStar)) {
        // With 2 stars left, a pass worth 3 gives -1. SetLockLevel then opens the group, and if
        // the new lock level's row asks for 20 stars, 19 are left.
        a = eng::Store::saturate(int64_t{prefs().getInt(StoreKey::NextLevelStar)} - addStar);
        // At most one group opens per pass; the surplus counts towards the next one.
        if (a <= 0) a = eng::Store::saturate(int64_t{a} + LevelRow(SetLockLevel()).lockStar);
    } else {
        a = eng::Store::saturate(int64_t{LevelRow(kFirstLockLevel).lockStar} - addStar);
    }
    prefs().setInt(StoreKey::NextLevelStar, a);
    nextLevelStar = a;
    return a;
}

void GameDataManager::SaveAllStar(int32_t addStar) {
    prefs().addInt(StoreKey::AllStar, addStar);
}

int32_t GameDataManager::GetAllStar() const {
    return prefs().getInt(StoreKey::AllStar);
}

// Overwrites whatever is stored; RecordLevelPass makes sure that a lower result does not replace a
// better one.
void GameDataManager::SaveLevelStar(int32_t level, int32_t star) {
    prefs().setInt(StoreKey::LevelStar(level), star);
}

int32_t GameDataManager::GetLevelStar(int32_t level) const {
    return prefs().getInt(StoreKey::LevelStar(level));
}

void GameDataManager::SaveTodayPassLevel() {
    prefs().addInt(StoreKey::TodayPassLevel, 1);
}

int32_t GameDataManager::GetTodayPassLevel() const {
    return prefs().getInt(StoreKey::TodayPassLevel);
}

void GameDataManager::SetSelectLevel(int32_t level) {
    prefs().setInt(StoreKey::SelectLevel, level);
}

int32_t GameDataManager::GetSelectLevel() const {
    return prefs().getInt(StoreKey::SelectLevel);
}

void GameDataManager::SetDataInt(std::string_view key, int32_t value) {
    prefs().setInt(key, value);
}

int32_t GameDataManager::GetDataInt(std::string_view key) const {
    return prefs().getInt(key);
}

void GameDataManager::RecordLevelPass(int32_t level, int32_t stars) {
    // One pass is one change of the store: a kill part-way must not count a level twice or
    // open a group without its stars.
    eng::Store::Batch pass(prefs());
    // Read before anything is saved: 0 stars marks a level not passed before, which is what lets
    // PassLevel count it.
    const int32_t best = GetLevelStar(level);
    if (best == 0) prefs().addInt(StoreKey::PassLevel, 1);
    const int32_t streak = prefs().addInt(StoreKey::ContinuousPassCount, 1);
    // A streak of 12 sets flags 0 and 1, for 5 and 10. Flags are set here but not taken back.
    for (int k = 0; k < kStreakFlags; ++k)
        if (streak >= 5 * (k + 1)) prefs().setInt(StoreKey::ContinuousPassFlag(k), 1);
    if (best < stars) SaveLevelStar(level, stars);
    // The stars of this pass count in full towards the next group and the total, on a replay too;
    // the best result above does not limit them.
    SaveNextLevelStar(stars);
    SaveAllStar(stars);
    SaveTodayPassLevel();
}

// Goes up from level 1 and takes the first level without stars: with 1 to 3 starred and 4 not,
// level 4. Once the search has gone past the lock level, the lock level is taken instead. If the
// search runs out, the stored current level stays.
int32_t GameDataManager::ChooseNextLevel() {
    eng::Store::Batch choice(prefs());  // the lock level read may be its first write
    for (int32_t k = 0; k < kNextLevelSearch;) {
        const int32_t lock = GetLockLevel();
        int32_t next = 0;
        if (lock < k) {
            next = lock;
        } else {
            ++k;
            if (GetLevelStar(k) == 0) next = k;
        }
        if (next > 0) {
            prefs().setInt(StoreKey::CurrentLevel, next);
            break;
        }
    }
    return prefs().getInt(StoreKey::CurrentLevel);
}

void GameDataManager::SaveTodayAdVedio() {
    prefs().addInt(StoreKey::TodayAdVedio, 1);
}

// ---------------------------------------------------------------------------------------------
// Tasks and achievements

int32_t GameDataManager::ContentTarget(std::string_view text) {
    // Stands for a target out of reach, given for a text without digits and for a number above 32
    // bits.
    constexpr int32_t kNever = std::numeric_limits<int32_t>::max();
    int64_t v = 0;
    bool any = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        any = true;
        // Digits are joined even when other text lies between them: "3 cars, 2 stars" would give
        // 32. A content text should therefore hold one number only.
        v = v * 10 + (c - '0');
        // Checked after each digit, so v stays far below the 64-bit limit however long the text
        // is.
        if (v > kNever) return kNever;
    }
    return any ? static_cast<int32_t>(v) : kNever;
}

// Gives -1 where there is nothing to count: a number outside the table, an unknown kind, or a
// video task while videos do not count.
int32_t GameDataManager::TaskCount(int n, bool videosCount) const {
    if (n < 1 || n > static_cast<int>(tasksData.size())) return -1;
    const std::string& type = tasksData[static_cast<size_t>(n - 1)].taskType;
    if (type == "通关") return GetTodayPassLevel();
    if (type == "视频") return videosCount ? prefs().getInt(StoreKey::TodayAdVedio) : -1;
    return -1;
}

GameDataManager::RewardState GameDataManager::GetTaskState(int n, bool videosCount) const {
    // The claim mark is looked at before the count, so a claimed task stays claimed if its counter
    // falls.
    if (prefs().getInt(StoreKey::TaskReward(n)) == 1) return RewardState::Claimed;
    const int32_t count = TaskCount(n, videosCount);
    // Also guards the index below, since a number outside the table comes back as -1.
    if (count < 0) return RewardState::Open;
    return count >= ContentTarget(tasksData[static_cast<size_t>(n - 1)].taskContent)
               ? RewardState::Reached
               : RewardState::Open;
}

bool GameDataManager::ClaimTask(int n, bool videosCount) {
    // Reached implies that n is a row of the table, so the reward can be looked up without another
    // check.
    if (GetTaskState(n, videosCount) != RewardState::Reached) return false;
    // The claim and its cash: both or neither.
    eng::Store::Batch claim(prefs());
    prefs().setInt(StoreKey::TaskReward(n), 1);
    prefs().setInt(StoreKey::Cash, paid(prefs().getInt(StoreKey::Cash),
                                        tasksData[static_cast<size_t>(n - 1)].reward));
    return true;
}

// Names the store counter behind an achievement kind. The result is empty for an unknown kind and
// for the streak kind, which callers have to handle themselves.
std::string_view GameDataManager::AchievementCountKey(std::string_view type) {
    struct Kind {
        std::string_view type, key;
    };
    static constexpr Kind kinds[] = {
        {"星星", StoreKey::AllStar},
        {"运输", StoreKey::TransportCount},
        {"车辆", StoreKey::DestroyCarCount},
        {"特效", StoreKey::PaticleCount},
        {"医护", StoreKey::AmbulanceCount},
        {"警察", StoreKey::PoliceCount},
        {"接客", StoreKey::ReceiveVisitorsCount},
        {"闯红绿", StoreKey::StreeLightCount},
        {"消防", StoreKey::FireControlCount},
        {"关卡", StoreKey::PassLevel},
    };
    for (const Kind& k : kinds)
        if (k.type == type) return k.key;
    return {};
}

int32_t GameDataManager::AchievementCount(const AchievementData& a) const {
    // This is the running streak, so it can show less than the target for an achievement whose
    // flag is already set.
    if (a.type == "连续通关") return prefs().getInt(StoreKey::ContinuousPassCount);
    std::string_view key = AchievementCountKey(a.type);
    return key.empty() ? 0 : prefs().getInt(key);
}

bool GameDataManager::IsAchievementReached(const AchievementData& a) const {
    const int32_t target = ContentTarget(a.content);
    if (a.type == "连续通关") {
        // Reached once the streak has ever touched the target: its flag stays after a wreck.
        const int32_t k = target / 5 - 1;
        // Target 10 gives k = 1, the second flag. Target 3 gives -1 and target 30 gives 5; both
        // lie outside the flags and count as not reached.
        return k >= 0 && k < kStreakFlags && prefs().getInt(StoreKey::ContinuousPassFlag(k)) == 1;
    }
    std::string_view key = AchievementCountKey(a.type);
    return !key.empty() && prefs().getInt(key) >= target;
}

// Works from the address, so it needs a reference to the row inside achievementsData, not to a
// copy. The number is part of the store key: reordering the table would hand claim marks to other
// rows.
int GameDataManager::rowNumber(const AchievementData& a) const {
    return static_cast<int>(&a - achievementsData.data()) + 1;
}

bool GameDataManager::claimed(const AchievementData& a) const {
    return a.finish || prefs().getInt(StoreKey::Achievement(rowNumber(a))) == 1;
}

// Builds the display order: rewards ready to claim, then open ones, then claimed ones, each part
// in table order.
void GameDataManager::OrderAchievementsData() {
    achievementsDataOrder.clear();
    achievementFinish.clear();
    achievementUnFinish.clear();
    achievementReceive.clear();
    for (size_t i = 0; i < achievementsData.size(); ++i) {
        AchievementData& a = achievementsData[i];
        // Tested before the kind, so a claimed row is listed even if its kind is unknown.
        if (prefs().getInt(StoreKey::Achievement(static_cast<int>(i) + 1)) == 1) {
            achievementFinish.push_back(&a);
            continue;
        }
        const bool streak = a.type == "连续通关";
        if (!streak && AchievementCountKey(a.type).empty()) continue;  // unknown kind: not shown
        // Both kinds come down to "count >= target"; the streak kind counts its flag.
        const bool reached = IsAchievementReached(a);
        // The state is passed as a count of 1 or 0 against a target of 1.
        SetAchievementReceive(static_cast<int>(i), 1, reached ? 1 : 0, achievementReceive,
                              achievementUnFinish);
    }
    achievementsDataOrder.insert(achievementsDataOrder.end(), achievementReceive.begin(),
                                 achievementReceive.end());
    achievementsDataOrder.insert(achievementsDataOrder.end(), achievementUnFinish.begin(),
                                 achievementUnFinish.end());
    achievementsDataOrder.insert(achievementsDataOrder.end(), achievementFinish.begin(),
                                 achievementFinish.end());
}

void GameDataManager::SetAchievementReceive(
    int index, int32_t targetCount, int32_t currentCount,
    std::vector<AchievementData*>& listAchievementReceive,
    std::vector<AchievementData*>& listAchievementUnFinish) {
    // An index outside the table is ignored.
    if (index < 0 || index >= static_cast<int>(achievementsData.size())) return;
    AchievementData* row = &achievementsData[static_cast<size_t>(index)];
    if (currentCount >= targetCount)
        listAchievementReceive.push_back(row);
    else
        listAchievementUnFinish.push_back(row);
}

// The index is a position in the display order, not a table row; one past the end reads as open.
GameDataManager::RewardState GameDataManager::GetAchievementState(size_t orderIndex) const {
    if (orderIndex >= achievementsDataOrder.size()) return RewardState::Open;
    const AchievementData& a = *achievementsDataOrder[orderIndex];
    if (claimed(a)) return RewardState::Claimed;
    return IsAchievementReached(a) ? RewardState::Reached : RewardState::Open;
}

// Settles every unclaimed row with the same text as the chosen one. The lists are not reordered
// here, so positions hold until OrderAchievementsData runs again.
bool GameDataManager::ClaimAchievement(size_t orderIndex) {
    if (GetAchievementState(orderIndex) != RewardState::Reached) return false;
    const AchievementData& chosen = *achievementsDataOrder[orderIndex];
    const std::string content = chosen.content;
    const int32_t reward = chosen.reward;
    eng::Store::Batch claim(prefs());
    for (AchievementData& a : achievementsData) {
        if (a.content != content || claimed(a)) continue;
        prefs().setInt(StoreKey::Achievement(rowNumber(a)), 1);
        // Paid per row with the chosen row's reward: two rows sharing a text and a reward of 50
        // bring 100.
        prefs().setInt(StoreKey::Cash, paid(prefs().getInt(StoreKey::Cash), reward));
        a.finish = true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The daily draw

int32_t GameDataManager::LuckyDrawElapsed() const {
    // The one clock rule of the draw, the same the cell's countdown reads.
    return GenericFunctionsScript::DateStringFromNow(prefs().getString(StoreKey::TodayLuckDraw));
}

bool GameDataManager::TakeLuckyDraw() {
    if (!IsLuckyDrawAvailable()) return false;
    // LuckyDrawElapsed measures from this stamp, so storing it starts the wait anew. It is kept as
    // text because that method reads the key as a string.
    prefs().setString(StoreKey::TodayLuckDraw,
                      std::to_string(GenericFunctionsScript::GetTimeStamp(true)));
    return true;
}
