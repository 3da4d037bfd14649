/*
 * Keeps one Pointer slot for each held pointer and turns raw down, move and up events into handler
 * calls. Each event is matched to its slot by id, the layout is refreshed and raycast, and
 * findHandler climbs from the hit to the object that takes the event. down chooses the press and
 * drag objects, move may turn the press into a drag, and release is the common ending for an up, a
 * repeated down and lost input. Handlers run in the middle of these steps, so objects are held by
 * Ref and looked up again before later use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/CanvasScaling.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

EventSystem::EventSystem(World& w) : world_(w) {}

void EventSystem::frameUpdate(float) {
    const auto& events = Input::frameEvents();
    for (size_t i = 0; i < events.size(); ++i) process(events[i]);
    // Presses that the input forgot without an up (focus lost, input reset) end here.
    if (!Input::anyPointerHeld() && heldCount() > 0) releaseAll();
    // Elements move under a still finger: keep "over" current.
    if (heldCount() > 0) {
        auto& layer = world_.system<UiSystem>();
        layer.layout();
        for (auto& p : pointers_)
            if (p.active) p.over = layer.raycast(p.lastPixel);
    }
}

void EventSystem::process(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down:
            down(e);
            break;
        case PointerEvent::Type::Move:
            move(e);
            break;
        case PointerEvent::Type::Up:
            up(e);
            break;
    }
}

EventSystem::Pointer* EventSystem::find(int id) {
    for (auto& p : pointers_)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

GameObject* EventSystem::hitAt(Vec2 pixel) {
    // Handlers run between events may have moved, shown or hidden elements: lay out again.
    auto& layer = world_.system<UiSystem>();
    layer.layout();
    return layer.raycast(pixel);
}

PointerEventData EventSystem::data(const Pointer& p, Vec2 pixel) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.pixel = pixel;
    d.pressPixel = p.pressPixel;
    // Measured from the last handled position, so it is zero for a down and for a forced release,
    // which passes lastPixel itself.
    d.delta = pixel - p.lastPixel;
    d.pressTime = p.pressTime;
    d.dragging = p.dragging;
    d.pressTarget = p.press.get();
    d.hit = p.over.get();
    return d;
}

void EventSystem::down(const PointerEvent& e) {
    // A down for an id that is still held ends the old press first, without a click, so one id
    // never occupies two slots.
    if (Pointer* old = find(e.id)) release(*old, false, old->lastPixel);
    Pointer* p = nullptr;
    for (auto& s : pointers_)
        if (!s.active) {
            p = &s;
            break;
        }
    if (!p) return;  // more fingers than anyone can use
    *p = Pointer{};
    p->active = true;
    p->id = e.id;
    p->pressPixel = p->lastPixel = e.pixel;
    p->pressTime = world_.clock().realtimeSinceStartup();
    GameObject* hit = hitAt(e.pixel);
    p->over = hit;
    p->eligibleForClick = true;
    GameObject* press = findHandler(hit, kPointerDown);
    // With no down handler, the object that would take the click is remembered as the press. It
    // gets no down, but release can still match it for the click.
    p->press = press ? press : findHandler(hit, kPointerClick);
    // Searched separately from the press: for a button inside a scroll view, press is the button
    // and drag the scroll view.
    p->drag = findHandler(hit, kDrag);
    if (press) send(press, kPointerDown, data(*p, e.pixel));
    if (GameObject* d = p->drag.get()) send(d, kInitializeDrag, data(*p, e.pixel));
}

void EventSystem::move(const PointerEvent& e) {
    Pointer* p = find(e.id);
    if (!p) return;
    p->over = hitAt(e.pixel);
    if (!p->dragging && p->drag) {
        Vec2 screen = Input::screenSize();
        // The distance is compared in canvas units: in a 540 x 960 window the scale is 0.5, so 10
        // pixels of travel reach the default threshold of 20.
        float moved = Vec2::distance(e.pixel, p->pressPixel) / CanvasScaling{}.scaleFactor(screen);
        if (moved >= dragThreshold) {
            p->dragging = true;
            send(p->drag.get(), kBeginDrag, data(*p, e.pixel));
            // The up is sent now and press cleared, so release does not send a second one. An
            // object that takes both the press and the drag keeps its press and gets its up in
            // release, before kEndDrag.
            if (GameObject* pr = p->press.get(); pr && pr != p->drag.get()) {
                send(pr, kPointerUp, data(*p, e.pixel));
                p->press = nullptr;
            }
            p->eligibleForClick = false;
        }
    }
    // The move that starts the drag also arrives here, so its handler gets kBeginDrag and then
    // kDrag for the same event.
    if (p->dragging)
        if (GameObject* d = p->drag.get()) send(d, kDrag, data(*p, e.pixel));
    // Stored last, because data needs the previous position to work out delta.
    p->lastPixel = e.pixel;
}

void EventSystem::up(const PointerEvent& e) {
    Pointer* p = find(e.id);
    if (!p) return;
    p->over = hitAt(e.pixel);
    release(*p, true, e.pixel);
}

void EventSystem::release(Pointer& p, bool allowClick, Vec2 pixel) {
    // One snapshot serves the up, the click and the end of the drag, so all three report the same
    // position, delta and dragging flag.
    PointerEventData d = data(p, pixel);
    GameObject* press = p.press.get();
    if (press) send(press, kPointerUp, d);
    // The hit element may have changed since the down: sliding from a button's picture to its
    // label still clicks, because the nearest click handler above both is the pressed button.
    if (allowClick && press && p.eligibleForClick &&
        findHandler(p.over.get(), kPointerClick) == press)
        send(press, kPointerClick, d);
    if (p.dragging)
        if (GameObject* dr = p.drag.get()) send(dr, kEndDrag, d);
    // The slot is freed only after the handlers have run, so during them heldCount still includes
    // this pointer.
    p = Pointer{};
}

void EventSystem::releaseAll() {
    for (auto& p : pointers_)
        if (p.active) release(p, false, p.lastPixel);
}

bool EventSystem::isHeldOver(const GameObject* element) const {
    if (!element) return false;
    for (auto& p : pointers_) {
        if (!p.active) continue;
        for (const GameObject* o = p.over.get(); o; o = o->parent())
            if (o == element) return true;
    }
    return false;
}

bool EventSystem::isPressed(const GameObject* element) const {
    if (!element) return false;
    for (auto& p : pointers_)
        if (p.active && p.press.get() == element) return true;
    return false;
}

size_t EventSystem::heldCount() const {
    size_t n = 0;
    for (auto& p : pointers_) n += p.active ? 1 : 0;
    return n;
}

GameObject* EventSystem::findHandler(GameObject* o, uint32_t kinds) {
    for (; o; o = o->parent()) {
        // An inactive object is passed over, and the search goes on with its parents.
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->pointerKinds() & kinds))
                return o;
        }
    }
    return nullptr;
}

void EventSystem::send(GameObject* o, PointerKind kind, const PointerEventData& data) {
    if (!o) return;
    // The loop tests keep before touching o again, so it stops if a handler has destroyed the
    // object.
    Ref<GameObject> keep(o);
    // By index: a handler may add components to the object while it runs.
    for (size_t i = 0; keep && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h || !(h->pointerKinds() & kind)) continue;
        switch (kind) {
            case kPointerDown:
                h->pointerDown(data);
                break;
            case kPointerUp:
                h->pointerUp(data);
                break;
            case kPointerClick:
                h->pointerClick(data);
                break;
            case kInitializeDrag:
                h->initializeDrag(data);
                break;
            case kBeginDrag:
                h->beginDrag(data);
                break;
            case kDrag:
                h->drag(data);
                break;
            case kEndDrag:
                h->endDrag(data);
                break;
            default:
                break;
        }
    }
}

}  // namespace eng::ui
