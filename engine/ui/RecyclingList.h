#pragma once
// A scroll list that keeps only the visible cells: cells are copies of one template, placed in
// lines along the scroll view's content, and reused for other positions as they leave the view.
// Each time a cell is put at a position its RecyclingCell components (and onCell) are told the
// position's 0-based index.
//
// Lives on the object of the ScrollView it fills. Vertical lists run top to bottom, horizontal
// ones left to right; with cellsPerLine > 1 a line holds several cells (a grid), centred across
// the content. The list sets the content's anchors, pivot and length.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class ScrollView;

enum class ListDirection { Vertical, Horizontal };

class RecyclingList : public Cloneable<RecyclingList> {
  public:
    Ref<GameObject> cellTemplate;
    ListDirection direction = ListDirection::Vertical;
    // Cell size in canvas units; zero takes the template's size.
    Vec2 cellSize{};
    float spacing = 0;       // between lines and between the cells of a line
    float paddingStart = 0;  // before the first line (top or left)
    float paddingEnd = 0;    // after the last line
    int cellsPerLine = 1;

    UiEvent<GameObject&, int> onCell;  // after the cell's own components were told

    int totalCount() const { return totalCount_; }
    // Changes the number of positions. Cells still in range keep their place and are not told
    // again; the view keeps its place as far as the new length allows.
    void setTotalCount(int count);
    // Scrolls so that the line of this index starts the view (as far as the ends allow).
    void scrollToIndex(int index);
    // Tells every shown cell its index again (after the data behind it changed).
    void refreshCells();
    // Scrolls to the line of startIndex and tells every shown cell its index again.
    void refillCells(int startIndex = 0);
    // Brings the shown cells up to date with the view now (the frame does this after the
    // scroll view moves).
    void updateCells();

    // Shown positions, in order of index.
    int firstShown() const;
    int lastShown() const;
    size_t shownCount() const { return cells_.size(); }
    // The cell shown at a position, or null.
    GameObject* cellAt(int index) const;
    // Cells made so far (shown and parked).
    size_t cellsMade() const { return cells_.size() + pool_.size(); }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override { updateCells(); }

  private:
    struct Cell {
        Ref<GameObject> object;
        int index;
    };
    ScrollView* scroll() const;
    Vec2 resolvedCellSize() const;
    int lineCount() const;
    float pitch() const;
    float contentLength() const;
    // How far the view has scrolled from the start of the content, and how long the view is.
    void viewSpan(float& start, float& length) const;
    void setScrolled(float distance);
    void park(GameObject* cell);
    void layoutContent();
    void place(GameObject& cell, int index) const;
    void tell(GameObject& cell, int index);
    GameObject* takeCell();

    int totalCount_ = 0;
    std::vector<Cell> cells_;            // shown, in order of index
    std::vector<Ref<GameObject>> pool_;  // parked, inactive
    int listener_ = 0;
};

}  // namespace eng::ui
