#include "game/content/hud/ListRows.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingList.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"

int ListRows::Rows(Table t) {
    const GameDataManager& data = GameData();
    switch (t) {
        case Table::Levels:
            return static_cast<int>(data.levelsData.size());
        case Table::Tasks:
            return static_cast<int>(data.tasksData.size());
        case Table::Achievements:
            return static_cast<int>(data.achievementsDataOrder.size());
    }
    return 0;
}

void ListRows::start() {
    auto* list = gameObject().getComponent<eng::ui::RecyclingList>();
    if (!list) return;
    list->setTotalCount(Rows(table));
    if (table != Table::Levels) return;
    // The level list opens with the player's place in view: two lines of played levels above
    // the first locked one.
    GameDataManager& data = GameData();
    const int32_t lock = data.lockLevel > 0 ? data.lockLevel : data.GetLockLevel();
    list->scrollToIndex(std::max(0, lock - 1 - 2 * std::max(list->cellsPerLine, 1)));
}
