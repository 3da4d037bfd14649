#pragma once
// The rectangle of a screen element, placed inside its parent's rectangle.
//
// anchorMin / anchorMax are fractions of the parent's rectangle; pivot is a fraction of this
// rectangle; anchoredPosition is the pivot's offset from the anchor reference point (the anchors
// blended by the pivot) and sizeDelta is this size minus the anchors' span. The object's own
// transform supplies scale and rotation (about the pivot), so the engine's scale and rotation
// animations work on screen elements as they are; its local position is not used.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiFrame.h"

namespace eng::ui {

class Canvas;
class Graphic;

class RectTransform : public Cloneable<RectTransform> {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform& o);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // Multiplies the transform's scale when laid out: press feedback that must not fight the
    // game's own scale animations.
    Vec2 feedbackScale{1, 1};

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent's rectangle exactly.
    void stretchToParent();
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const {
        return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    Vec2 offsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Sets the laid-out size, whatever the anchors.
    void setSize(Vec2 size);

    // Laid out now, through the parents up to the canvas.
    UiFrame frame() const;
    UiRect rect() const { return frame().rect; }
    Vec2 size() const { return frame().rect.size(); }
    // This element's frame inside a parent frame.
    UiFrame placeIn(const UiFrame& parent) const;
    // The frame of the nearest ancestor with a rectangle (the canvas for top-level elements).
    UiFrame parentFrame() const;

    Vec2 localToCanvas(Vec2 local) const { return frame().toCanvas.apply(local); }
    Vec2 canvasToLocal(Vec2 canvasPoint) const {
        return frame().toCanvas.inverse().apply(canvasPoint);
    }
    // The canvas this element is laid out in (the outermost), or null.
    Canvas* canvas() const;
    // Window pixels <-> canvas units of this element's canvas (the default fitting without one).
    Vec2 screenToCanvas(Vec2 pixel) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    // A window pixel in this element's space (origin at the pivot).
    Vec2 screenToLocal(Vec2 pixel) const { return canvasToLocal(screenToCanvas(pixel)); }
    bool containsScreenPoint(Vec2 pixel) const { return rect().contains(screenToLocal(pixel)); }
    // Where the pivot is in the world, through the main camera (a burst at a button).
    Vec2 worldPosition() const;

    // The RectTransform of an object, added when missing.
    static RectTransform* of(GameObject* o);

    // The enabled graphics of this element, in the order they were enabled (drawn in that
    // order), and whether it clips its children; kept by the Graphic and RectMask components as
    // they are enabled and disabled, so that the layout pass finds them without searching.
    static constexpr int kMaxGraphics = 4;
    int graphicCount() const { return graphicCount_; }
    Graphic* graphic(int i = 0) const { return i < graphicCount_ ? graphics_[i] : nullptr; }
    bool clipsChildren() const { return masks_ > 0; }

  private:
    friend class Graphic;
    friend class RectMask;
    void addGraphic(Graphic* g);
    void removeGraphic(Graphic* g);
    Graphic* graphics_[kMaxGraphics] = {};
    int graphicCount_ = 0;
    int masks_ = 0;
};

}  // namespace eng::ui
