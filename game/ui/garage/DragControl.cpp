/*
 * Measures how long a drag lasts: OnDrag marks it as held, update adds up frame time, and
 * OnEndDrag passes the total to the garage and resets it for the next drag.
 */
#include "game/ui/garage/DragControl.h"

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "game/ui/garage/GarageControl.h"

void DragControl::awake() {
    if (!GaC) GaC = GarageControl::Instance;
}

void DragControl::OnDrag(const eng::ui::PointerEventData&) {
    held_ = true;
    if (GaC) GaC->dragging = true;
}

void DragControl::update() {
    if (held_) dragTimer += eng::world().clock().deltaTime;
}

void DragControl::OnEndDrag(const eng::ui::PointerEventData& d) {
    held_ = false;
    if (GaC) GaC->OnSwipeEnded(d.pressPixel.x, d.pixel.x, dragTimer);
    dragTimer = 0;
}

void DragControl::remapRefs(eng::Remapper& r) {
    r(GaC);
}
