#pragma once
// Gives a recycling list as many positions as its table has rows, once the tables are loaded:
// on the list's first showing, since the game loads them on the scene's first frame. The level
// list then scrolls to the player's place.
#include "engine/core/Component.h"

class ListRows : public eng::Cloneable<ListRows> {
  public:
    enum class Table { Levels, Tasks, Achievements };
    Table table = Table::Levels;

    // The rows of the table as loaded now (the achievements as the display order lists them).
    static int Rows(Table t);

    void start() override;
};
