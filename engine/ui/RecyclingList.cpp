/*
 * Covers the view with a small set of cells and moves them to new positions as it scrolls.
 * updateCells does the main work: it sizes the content, gets the visible stretch from viewSpan,
 * parks the cells outside it and fills the gaps from the pool or, failing that, from the template.
 * It runs on scroll changes and in lateUpdate, while setTotalCount and scrollToIndex first set the
 * scroll position and then call it. cells_ stays sorted by index, which firstShown and lastShown
 * depend on. Distances run from the content's start, so both directions share the same arithmetic.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingCell.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

ScrollView* RecyclingList::scroll() const {
    return gameObject().getComponent<ScrollView>();
}

Vec2 RecyclingList::resolvedCellSize() const {
    Vec2 s = cellSize;
    // Each axis falls back separately: a cellSize of {0, 80} takes only its width from the
    // template.
    if ((s.x <= 0 || s.y <= 0) && cellTemplate)
        if (auto* rt = cellTemplate->getComponent<RectTransform>()) {
            if (s.x <= 0) s.x = rt->sizeDelta.x;
            if (s.y <= 0) s.y = rt->sizeDelta.y;
        }
    // The floor of 1 keeps the pitch, by which updateCells divides, above zero when there is no
    // spacing.
    return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}

int RecyclingList::lineCount() const {
    int per = std::max(cellsPerLine, 1);
    // Rounds up so a partly filled line counts: 10 cells at 3 per line make 4 lines.
    return (totalCount_ + per - 1) / per;
}

float RecyclingList::pitch() const {
    Vec2 s = resolvedCellSize();
    return (direction == ListDirection::Vertical ? s.y : s.x) + spacing;
}

float RecyclingList::contentLength() const {
    int lines = lineCount();
    float len = paddingStart + paddingEnd;
    // There is no spacing after the last line: 3 lines of 80 with spacing 10 take 3 * 90 - 10 =
    // 260.
    if (lines > 0) len += lines * pitch() - spacing;
    return len;
}

void RecyclingList::layoutContent() {
    ScrollView* sv = scroll();
    RectTransform* c = sv ? sv->content.get() : nullptr;
    if (!c) return;
    if (direction == ListDirection::Vertical) {
        // Anchors and pivot sit on the top edge, so a change of length moves the bottom and leaves
        // the start in place.
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta.y = contentLength();
    } else {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        c->sizeDelta.x = contentLength();
    }
}

void RecyclingList::viewSpan(float& start, float& length) const {
    start = length = 0;
    ScrollView* sv = scroll();
    RectTransform* c = sv ? sv->content.get() : nullptr;
    RectTransform* v = sv ? sv->viewRect() : nullptr;
    if (!c || !v) return;
    // The view's rectangle seen from the content's space.
    UiFrame cf = c->frame();
    UiFrame vf = v->frame();
    UiFrame viewInContent{cf.toCanvas.inverse() * vf.toCanvas, vf.rect};
    UiRect view = viewInContent.bounds();
    if (direction == ListDirection::Vertical) {
        // y points up, so the start is the top edge: a content top at 0 and a view top at -150
        // give 150.
        start = (cf.rect.y + cf.rect.h) - (view.y + view.h);
        length = view.h;
    } else {
        start = view.x - cf.rect.x;
        length = view.w;
    }
}

void RecyclingList::setScrolled(float distance) {
    ScrollView* sv = scroll();
    RectTransform* c = sv ? sv->content.get() : nullptr;
    if (!c) return;
    float start, length;
    viewSpan(start, length);
    // Content shorter than the view gives 0 and stays at its start; 1000 of content in a view of
    // 400 can scroll 600.
    float limit = std::max(0.0f, contentLength() - length);
    distance = std::clamp(distance, 0.0f, limit);
    // Moving the content by (start - distance) towards the start brings the view there.
    if (direction == ListDirection::Vertical)
        c->anchoredPosition.y += distance - start;
    else
        c->anchoredPosition.x -= distance - start;
    sv->stopMovement();
}

void RecyclingList::place(GameObject& cell, int index) const {
    RectTransform* rt = RectTransform::of(&cell);
    Vec2 s = resolvedCellSize();
    int per = std::max(cellsPerLine, 1);
    int line = index / per, col = index % per;
    // Centres the columns around 0: three per line give -1, 0 and 1, two give -0.5 and 0.5.
    float across = col - (per - 1) * 0.5f;
    float along = paddingStart + line * pitch();
    rt->sizeDelta = s;
    if (direction == ListDirection::Vertical) {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->anchoredPosition = {across * (s.x + spacing) + (rt->pivot.x - 0.5f) * s.x,
                                -along - (1 - rt->pivot.y) * s.y};
    } else {
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        // Negated because y points up: column 0 comes out at the top.
        rt->anchoredPosition = {along + rt->pivot.x * s.x,
                                -across * (s.y + spacing) + (rt->pivot.y - 0.5f) * s.y};
    }
}

void RecyclingList::tell(GameObject& cell, int index) {
    // A callback may destroy the cell or change its components, so keep is tested before each call
    // and the size is read afresh.
    Ref<GameObject> keep(&cell);
    for (size_t i = 0; keep && i < cell.components().size(); ++i)
        if (auto* rc = dynamic_cast<RecyclingCell*>(cell.components()[i].get()))
            rc->scrollCellIndex(index);
    if (keep) onCell.invoke(cell, index);
}

GameObject* RecyclingList::takeCell() {
    while (!pool_.empty()) {
        GameObject* o = pool_.back().get();
        pool_.pop_back();
        // Parked cells can be destroyed from outside; those are dropped and the search goes on.
        if (o && !o->destroyRequested()) return o;
    }
    ScrollView* sv = scroll();
    if (!cellTemplate || !sv || !sv->content) return nullptr;
    GameObject* o = gameObject().world().instantiate(*cellTemplate, &sv->content->gameObject());
    // Stays inactive until updateCells has placed it.
    o->setActive(false);
    return o;
}

void RecyclingList::park(GameObject* cell) {
    if (!cell || cell->destroyRequested()) return;
    cell->setActive(false);
    pool_.push_back(cell);
}

void RecyclingList::updateCells() {
    ScrollView* sv = scroll();
    if (!sv || !sv->content || !cellTemplate) return;
    layoutContent();
    int per = std::max(cellsPerLine, 1);
    // An empty range: unless lines are visible, every cell is parked and the fill loop does
    // nothing.
    int lo = 0, hi = -1;
    int lines = lineCount();
    if (lines > 0) {
        float start, length;
        viewSpan(start, length);
        Vec2 s = resolvedCellSize();
        float cellLen = direction == ListDirection::Vertical ? s.y : s.x;
        float p = pitch();
        // Line i spans [paddingStart + i p, paddingStart + i p + cellLen]; shown when it overlaps
        // the view by more than nothing.
        int first = static_cast<int>(std::floor((start - paddingStart - cellLen) / p)) + 1;
        // With start 100, length 200, cells of 80, pitch 90 and no padding, first is floor(20 /
        // 90) + 1 = 1 and last is ceil(300 / 90) - 1 = 3. A line that only touches an edge is left
        // out.
        int last = static_cast<int>(std::ceil((start + length - paddingStart) / p)) - 1;
        first = std::max(first, 0);
        last = std::min(last, lines - 1);
        if (first <= last && length > 0) {
            lo = first * per;
            hi = std::min(totalCount_ - 1, (last + 1) * per - 1);
        }
    }
    // Park what left the view (or was destroyed from outside).
    std::erase_if(cells_, [&](Cell& c) {
        GameObject* o = c.object.get();
        if (o && !o->destroyRequested() && c.index >= lo && c.index <= hi) return false;
        park(o);
        return true;
    });
    // Kept cells are placed again: cheap, and follows changes of cell size, spacing or lines.
    for (auto& c : cells_) place(*c.object, c.index);
    for (int i = lo; i <= hi; ++i) {
        if (cellAt(i)) continue;
        GameObject* o = takeCell();
        if (!o) return;
        place(*o, i);
        o->setActive(true);
        // Keep cells_ ordered by index.
        auto at =
            std::find_if(cells_.begin(), cells_.end(), [i](const Cell& c) { return c.index > i; });
        cells_.insert(at, Cell{o, i});
        // Told last, when the cell is placed, active and listed, so a callback can already find it
        // through cellAt.
        tell(*o, i);
    }
}

GameObject* RecyclingList::cellAt(int index) const {
    for (auto& c : cells_)
        if (c.index == index) return c.object.get();
    return nullptr;
}

int RecyclingList::firstShown() const {
    return cells_.empty() ? -1 : cells_.front().index;
}
int RecyclingList::lastShown() const {
    return cells_.empty() ? -1 : cells_.back().index;
}

void RecyclingList::setTotalCount(int count) {
    totalCount_ = std::max(count, 0);
    layoutContent();
    float start, length;
    // Measured after the layout: the content is held at its start, so setScrolled moves the view
    // only if it lies beyond an end.
    viewSpan(start, length);
    setScrolled(start);  // clamps to the new length
    updateCells();
}

void RecyclingList::scrollToIndex(int index) {
    int per = std::max(cellsPerLine, 1);
    index = std::clamp(index, 0, std::max(totalCount_ - 1, 0));
    layoutContent();
    setScrolled(paddingStart + (index / per) * pitch());
    updateCells();
}

void RecyclingList::refreshCells() {
    // Goes by position and rereads the size, since a callback may change cells_.
    for (size_t i = 0; i < cells_.size(); ++i)
        if (GameObject* o = cells_[i].object.get()) tell(*o, cells_[i].index);
}

void RecyclingList::refillCells(int startIndex) {
    // Once all are parked, updateCells sees every position as new, so each shown cell is told its
    // index while the parked objects are reused.
    for (auto& c : cells_) park(c.object.get());
    cells_.clear();
    scrollToIndex(startIndex);
}

void RecyclingList::onEnable() {
    // Updates the cells as soon as the view moves; lateUpdate catches changes that raise no scroll
    // event.
    if (ScrollView* sv = scroll())
        listener_ = sv->onValueChanged.add([this](Vec2) { updateCells(); });
}

void RecyclingList::onDisable() {
    if (ScrollView* sv = scroll()) sv->onValueChanged.remove(listener_);
    listener_ = 0;
}

}  // namespace eng::ui
