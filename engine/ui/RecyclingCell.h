#pragma once
// Implemented by a component of a recycling list's cell: told the cell's 0-based index each time
// the list puts the cell at a position (when it first shows it and on every reuse).
namespace eng::ui {

class RecyclingCell {
  public:
    virtual ~RecyclingCell() = default;
    virtual void scrollCellIndex(int index) = 0;
};

}  // namespace eng::ui
