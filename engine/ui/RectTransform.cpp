/*
 * Lays out screen elements on demand: frame climbs through parentFrame to the root canvas, and
 * placeIn applies each level on the way back. No frame is stored here, so a change to an
 * ancestor's rectangle shows in the next call. Conversions to pixels or the world start from these
 * frames and go through the outermost canvas, or a default fitting without one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

// The graphics list and mask count start empty: the pointers belong to the original's components,
// and the copy's own components register when they are enabled.
RectTransform::RectTransform(const RectTransform& o)
    : Cloneable(o),
      anchorMin(o.anchorMin),
      anchorMax(o.anchorMax),
      pivot(o.pivot),
      anchoredPosition(o.anchoredPosition),
      sizeDelta(o.sizeDelta),
      feedbackScale(o.feedbackScale) {}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    sizeDelta -= off;
    // Keeps the opposite corner still: with pivot 0.5, moving the left edge by 10 takes 10 off the
    // width and shifts the pivot by 5, so offsetMax is unchanged.
    anchoredPosition += Vec2{off.x * (1 - pivot.x), off.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    sizeDelta += off;
    anchoredPosition += Vec2{off.x * pivot.x, off.y * pivot.y};
}

void RectTransform::setSize(Vec2 size) {
    Vec2 parent = parentFrame().rect.size();
    // Holds for the parent's present size: 300 wide in a parent of 800 with anchors 0 and 1 stores
    // -500, and a stretched element still follows later parent changes.
    sizeDelta = {size.x - parent.x * (anchorMax.x - anchorMin.x),
                 size.y - parent.y * (anchorMax.y - anchorMin.y)};
}

UiFrame RectTransform::placeIn(const UiFrame& parent) const {
    const UiRect& pr = parent.rect;
    Vec2 lo{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
    Vec2 hi{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
    Vec2 span = hi - lo;
    Vec2 size = span + sizeDelta;
    Vec2 pivotAt = lo + Vec2{span.x * pivot.x, span.y * pivot.y} + anchoredPosition;
    const Transform& t = transform();
    Vec2 s = t.localScale();
    s = {s.x * feedbackScale.x, s.y * feedbackScale.y};
    UiFrame f;
    f.toCanvas = parent.toCanvas * Affine2::trs(pivotAt, t.localRotation(), s);
    // The origin is the pivot, so a 100 x 40 element with pivot (0.5, 0) starts at (-50, 0). Scale
    // goes into toCanvas alone and leaves this size as it is.
    f.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return f;
}

UiFrame RectTransform::parentFrame() const {
    // Ancestors without a RectTransform are skipped, their scale and rotation included.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* rt = p->getComponent<RectTransform>()) return rt->frame();
    return {};
}

UiFrame RectTransform::frame() const {
    if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRoot()) return c->rootFrame();
    return placeIn(parentFrame());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first match: the last one found is the outermost.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

Vec2 RectTransform::screenToCanvas(Vec2 pixel) const {
    if (Canvas* c = canvas()) return c->screenToCanvas(pixel);
    return CanvasScaling{}.screenToCanvas(pixel, Input::screenSize());
}

Vec2 RectTransform::canvasToScreen(Vec2 p) const {
    if (Canvas* c = canvas()) return c->canvasToScreen(p);
    return CanvasScaling{}.canvasToScreen(p, Input::screenSize());
}

Vec2 RectTransform::worldPosition() const {
    Vec2 p = localToCanvas({0, 0});
    if (Canvas* c = canvas()) return c->canvasToWorld(p);
    return CameraView{{0, 0}, 8, Input::screenSize()}.pixelToWorld(canvasToScreen(p));
}

// Adding a graphic already listed changes nothing, and one beyond kMaxGraphics is not listed.
void RectTransform::addGraphic(Graphic* g) {
    for (int i = 0; i < graphicCount_; ++i)
        if (graphics_[i] == g) return;
    if (graphicCount_ < kMaxGraphics) graphics_[graphicCount_++] = g;
}

void RectTransform::removeGraphic(Graphic* g) {
    for (int i = 0; i < graphicCount_; ++i)
        if (graphics_[i] == g) {
            // Closes the gap by shifting, because the order is the drawing order.
            for (int j = i + 1; j < graphicCount_; ++j) graphics_[j - 1] = graphics_[j];
            graphics_[--graphicCount_] = nullptr;
            return;
        }
}

RectTransform* RectTransform::of(GameObject* o) {
    if (!o) return nullptr;
    if (auto* rt = o->getComponent<RectTransform>()) return rt;
    return o->addComponent<RectTransform>();
}

}  // namespace eng::ui
