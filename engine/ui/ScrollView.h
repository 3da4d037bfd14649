#pragma once
// A scrolling viewport: the content element (a child of the viewport) is dragged along the
// enabled axes, glides on after a drag (inertia) and springs back past its ends (elastic) or
// stops at them (clamped). Its place is read and set as a normalised position: 0 is the left or
// bottom end, 1 the right or top end. Put a RectMask on the viewport to clip the content (the
// builder in UiBuild does).
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Cloneable<ScrollView>, public PointerHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this element when unset
    // Scrolling along each axis; switching an axis off stops dragging and gliding along it (the
    // drag events still arrive).
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to bring the content back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding

    UiEvent<Vec2> onValueChanged;  // the normalised position, once a frame when it moved
    UiEvent<const PointerEventData&> onBeginDrag;
    UiEvent<const PointerEventData&> onDrag;
    UiEvent<const PointerEventData&> onEndDrag;

    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    float horizontalNormalizedPosition() const { return normalized(0); }
    float verticalNormalizedPosition() const { return normalized(1); }
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // The viewport's rectangle and the content's bounds, both in the viewport's space.
    RectTransform* viewRect() const;
    UiRect viewBounds() const;
    UiRect contentBounds() const;
    // How far the content must move to sit inside its limits after moving by delta.
    Vec2 calculateOffset(Vec2 delta) const;
    // Moves the content (anchored position), along the enabled axes only.
    void setContentPosition(Vec2 anchored);

    uint32_t pointerKinds() const override { return kAllDragKinds; }
    void initializeDrag(const PointerEventData& d) override;
    void beginDrag(const PointerEventData& d) override;
    void drag(const PointerEventData& d) override;
    void endDrag(const PointerEventData& d) override;

    void lateUpdate() override;
    void onDisable() override;
    // Advances gliding and springing by dt seconds (the frame runs this with real frame time).
    void step(float dt);

    // How far an over-stretched content is shown to move (dragging past an end).
    static float rubberDelta(float overStretching, float viewSize);
    static float smoothDamp(float current, float target, float& velocity, float smoothTime,
                            float dt);

  private:
    float normalized(int axis) const;
    void setNormalized(int axis, float value);
    bool axisOn(int axis) const { return axis == 0 ? horizontal : vertical; }

    Vec2 velocity_;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    UiRect prevView_, prevContent_;
    bool dragging_ = false;
};

}  // namespace eng::ui
