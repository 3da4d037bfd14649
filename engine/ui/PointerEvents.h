#pragma once
// Pointer events of one element as callbacks: "finger down / up on this element" (the touch
// area, a pedal), clicks and drags. It takes only the kinds that have listeners, so an element
// listening to clicks alone still lets drags through to the scroll view around it.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class PointerEvents : public Cloneable<PointerEvents>, public PointerHandler {
  public:
    UiEvent<const PointerEventData&> onDown;
    UiEvent<const PointerEventData&> onUp;
    UiEvent<const PointerEventData&> onClick;
    UiEvent<const PointerEventData&> onBeginDrag;
    UiEvent<const PointerEventData&> onDrag;
    UiEvent<const PointerEventData&> onEndDrag;

    uint32_t pointerKinds() const override;
    void pointerDown(const PointerEventData& d) override { onDown.invoke(d); }
    void pointerUp(const PointerEventData& d) override { onUp.invoke(d); }
    void pointerClick(const PointerEventData& d) override { onClick.invoke(d); }
    void beginDrag(const PointerEventData& d) override { onBeginDrag.invoke(d); }
    void drag(const PointerEventData& d) override { onDrag.invoke(d); }
    void endDrag(const PointerEventData& d) override { onEndDrag.invoke(d); }
};

}  // namespace eng::ui
