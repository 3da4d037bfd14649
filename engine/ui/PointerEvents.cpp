/*
 * Derives the pointer kinds an element takes from which of its events have listeners.
 */
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

uint32_t PointerEvents::pointerKinds() const {
    uint32_t k = 0;
    if (!onDown.empty()) k |= kPointerDown;
    if (!onUp.empty()) k |= kPointerUp;
    if (!onClick.empty()) k |= kPointerClick;
    // kDrag marks the object that is dragged, so a listener on begin or end alone must claim it
    // too.
    if (!onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty()) k |= kAllDragKinds;
    return k;
}

}  // namespace eng::ui
