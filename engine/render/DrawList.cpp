/*
 * Drops renderers out of view and sorts the rest in build(), whose order the binary search in
 * firstAtOrAbove() depends on.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

void DrawList::build(const std::vector<Renderer*>& renderers, const Bounds& view) {
    items_.clear();
    Bounds b;
    for (const Renderer* r : renderers)
        if (r->worldBounds(b) && b.overlaps(view))
            items_.push_back({r->sortingOrder, r->serial(), r});
    // std::sort is not stable, so the serial decides between equal orders.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
}

// With orders 0, 0, 5, asking for 1 gives 2; asking for 6 gives 3, the size.
size_t DrawList::firstAtOrAbove(int order) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), order,
                               [](const Item& a, int o) { return a.order < o; });
    return static_cast<size_t>(it - items_.begin());
}

}  // namespace eng
