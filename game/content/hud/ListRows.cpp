#include "game/content/hud/ListRows.h"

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
    if (auto* list = gameObject().getComponent<eng::ui::RecyclingList>())
        list->setTotalCount(Rows(table));
}
