#pragma once
// Implemented by components that take pointer events. The event system sends each event to the
// nearest object, from the element under the pointer up through its parents, that has a handler
// for that kind, and there to every such handler on that object.
#include <cstdint>

#include "engine/ui/PointerEventData.h"

namespace eng::ui {

enum PointerKind : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kInitializeDrag = 1u << 3,  // a press that may become a drag (scroll views stop gliding)
    kBeginDrag = 1u << 4,
    kDrag = 1u << 5,  // an object with this kind is the one that is dragged
    kEndDrag = 1u << 6,
    kAllDragKinds = kInitializeDrag | kBeginDrag | kDrag | kEndDrag,
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // The kinds this handler takes now (a mask of PointerKind).
    virtual uint32_t pointerKinds() const = 0;

    virtual void pointerDown(const PointerEventData&) {}
    // To the element that took the press, wherever the pointer is now.
    virtual void pointerUp(const PointerEventData&) {}
    // Down and up on the same element, without a drag in between.
    virtual void pointerClick(const PointerEventData&) {}
    virtual void initializeDrag(const PointerEventData&) {}
    virtual void beginDrag(const PointerEventData&) {}
    virtual void drag(const PointerEventData&) {}
    virtual void endDrag(const PointerEventData&) {}
};

}  // namespace eng::ui
