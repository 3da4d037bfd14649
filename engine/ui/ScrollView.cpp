/*
 * Moves a content element inside a viewport by rewriting its anchored position. calculateOffset
 * compares the two rectangles in the viewport's space and returns the correction that puts the
 * content back inside its limits; drag and step both ask it before they call setContentPosition. A
 * drag works from the pointer and content positions stored at its start. While it lasts, step
 * measures the content's speed, and after release step glides or springs with that speed. At its
 * end step compares position and rectangles with the last ones it saw and reports a change, so the
 * speed must be measured before those are overwritten.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace eng::ui {
namespace {
float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

UiRect ScrollView::viewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : UiRect{};
}

// Maps the content's rectangle through canvas units into the viewport's space, so scale or
// rotation between the two is accounted for. Gives a zero rectangle when either element is
// missing.
UiRect ScrollView::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    UiFrame cf = c->frame();
    Affine2 toView = v->frame().toCanvas.inverse() * cf.toCanvas;
    UiFrame inView{toView, cf.rect};
    UiRect b = inView.bounds();
    // Content smaller than the view counts as view-sized, placed by its pivot, so that it rests
    // where its pivot says instead of bouncing between the ends.
    UiRect view = viewBounds();
    Vec2 pivot = c->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? b.w : b.h;
        float viewSize = axis == 0 ? view.w : view.h;
        float excess = viewSize - size;
        if (excess <= 0) continue;
        // The missing length is shared out by the pivot: content 40 wide in a view of 100 lacks
        // 60, so with pivot 0.5 the left edge moves out by 30 and the width becomes 100.
        float shift = excess * at(pivot, axis);
        if (axis == 0) {
            b.x -= shift;
            b.w = viewSize;
        } else {
            b.y -= shift;
            b.h = viewSize;
        }
    }
    return b;
}

Vec2 ScrollView::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == ScrollMovement::Unrestricted) return offset;
    UiRect cb = contentBounds(), vb = viewBounds();
    Vec2 lo = cb.min() + delta, hi = cb.max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!axisOn(axis)) continue;
        float minOffset = at(vb.min(), axis) - at(lo, axis);
        float maxOffset = at(vb.max(), axis) - at(hi, axis);
        if (minOffset < -0.001f)
            at(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            at(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollView::setContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

// The share of the hidden length lying before the view: content 300 long in a view of 100 hides
// 200, so a start at -50 reads 0.25. With nothing hidden there is no length to divide by, and the
// answer is 0 or 1.
float ScrollView::normalized(int axis) const {
    UiRect cb = contentBounds(), vb = viewBounds();
    float hidden = at(cb.size(), axis) - at(vb.size(), axis);
    if (hidden <= 0.001f) return at(vb.min(), axis) > at(cb.min(), axis) ? 1.0f : 0.0f;
    return (at(vb.min(), axis) - at(cb.min(), axis)) / hidden;
}

// The inverse of normalized: 0.25 of 200 hidden units wants the content's start 50 before the
// view's. It writes the position directly, so it also works on an axis that is switched off for
// scrolling.
void ScrollView::setNormalized(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    UiRect cb = contentBounds(), vb = viewBounds();
    float hidden = at(cb.size(), axis) - at(vb.size(), axis);
    float wantMin = at(vb.min(), axis) - value * hidden;
    float& pos = at(c->anchoredPosition, axis);
    float next = pos + wantMin - at(cb.min(), axis);
    if (std::fabs(pos - next) > 0.01f) {
        pos = next;
        // A glide left running would carry the content away from the place just set.
        at(velocity_, axis) = 0;
    }
}

// Grows ever more slowly and stays below viewSize: an overshoot of 100 in a view of 100 shows as
// about 35.
float ScrollView::rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A damped spring stepped by dt, with velocity carried between calls by the caller. decay
// approximates exp(-x): for smoothTime 0.1 and dt 0.05, x is 1 and decay about 0.368, so from rest
// at 0 towards 10 the result is about 2.6.
float ScrollView::smoothDamp(float current, float target, float& velocity, float smoothTime,
                             float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot: stop at the target
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

void ScrollView::initializeDrag(const PointerEventData&) {
    velocity_ = {};
}

void ScrollView::beginDrag(const PointerEventData& d) {
    RectTransform* v = viewRect();
    // Without content no drag starts here, yet listeners are still told.
    if (v && content) {
        pointerStart_ = v->screenToLocal(d.pixel);
        contentStart_ = content->anchoredPosition;
        dragging_ = true;
    }
    onBeginDrag.invoke(d);
}

void ScrollView::drag(const PointerEventData& d) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (dragging_ && v && c) {
        // Measured from the drag's start rather than from the last event, so errors do not add up
        // and the content stays under the pointer.
        Vec2 pos = contentStart_ + (v->screenToLocal(d.pixel) - pointerStart_);
        Vec2 offset = calculateOffset(pos - c->anchoredPosition);
        pos += offset;
        if (movementType == ScrollMovement::Elastic) {
            UiRect vb = viewBounds();
            // The offset has already put the content at its limit; taking away the damped part
            // lets it show past the end again, by less than the pointer moved.
            if (offset.x != 0) pos.x -= rubberDelta(offset.x, vb.w);
            if (offset.y != 0) pos.y -= rubberDelta(offset.y, vb.h);
        }
        setContentPosition(pos);
    }
    onDrag.invoke(d);
}

void ScrollView::endDrag(const PointerEventData& d) {
    // The velocity is kept, as step needs it for the glide.
    dragging_ = false;
    onEndDrag.invoke(d);
}

void ScrollView::onDisable() {
    // Without this, a drag cut short by disabling would still count as running after enabling
    // again and hold back the glide and spring.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::lateUpdate() {
    step(gameObject().world().clock().unscaledDeltaTime);
}

void ScrollView::step(float dt) {
    RectTransform* c = content.get();
    if (!c) return;
    if (dt > 0) {
        Vec2 offset = calculateOffset({});
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 pos = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = at(velocity_, axis);
                if (movementType == ScrollMovement::Elastic && at(offset, axis) != 0) {
                    float cur = at(c->anchoredPosition, axis);
                    at(pos, axis) = smoothDamp(cur, cur + at(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 is 135 after one second, however many frames it took.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    at(pos, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == ScrollMovement::Clamped)
                pos += calculateOffset(pos - c->anchoredPosition);
            setContentPosition(pos);
        }
        if (dragging_ && inertia) {
            Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
            // Blends a part of the way to the latest speed, about a sixth at 60 frames a second,
            // so one uneven frame does not decide the glide.
            velocity_ = Vec2::lerp(velocity_, now, std::min(dt * 10, 1.0f));
        }
    }
    UiRect vb = viewBounds(), cb = contentBounds();
    // A resized view or content also changes the normalised position, so the rectangles are
    // compared as well.
    if (c->anchoredPosition != prevPosition_ || !(vb == prevView_) || !(cb == prevContent_)) {
        prevPosition_ = c->anchoredPosition;
        prevView_ = vb;
        prevContent_ = cb;
        onValueChanged.invoke(normalizedPosition());
    }
}

}  // namespace eng::ui
