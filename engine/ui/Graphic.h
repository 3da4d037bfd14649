#pragma once
// Base of the drawn screen elements (Image, Label): colour, alpha and whether the element takes
// pointer events (raycast target). An element may carry a few (a picture and its label), drawn in
// the order they were enabled. Subclasses overriding onEnable / onDisable call these.
#include "engine/core/Component.h"
#include "engine/render/ScreenDraw.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class Graphic : public Component {
  public:
    Color color = Color::white();
    // Takes pointer events. An element with alpha 0 still takes them (a touch area).
    bool raycastTarget = true;
    // Multiplies the colour when drawn; set by buttons for their pressed and disabled looks so
    // that it never fights the game's colour animations.
    Color tint = Color::white();

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    RectTransform* rectTransform() const { return gameObject().getComponent<RectTransform>(); }

    void awake() override { RectTransform::of(&gameObject()); }
    void onEnable() override {
        if (auto* rt = rectTransform()) rt->addGraphic(this);
    }
    void onDisable() override {
        if (auto* rt = rectTransform()) rt->removeGraphic(this);
    }

    // Draws the element laid out at this frame; k converts canvas units to the draw's units.
    virtual void draw(ScreenDraw& d, const UiFrame& frame, float k) = 0;
    // What a draw works out besides drawing (a label fits its text to its box), for a frame in
    // which the element is hidden under a cover: the work is then done while it is hidden, not
    // in the frame the cover goes.
    virtual void prepareHidden() const {}
    // Whether drawn so it hides everything under it on a draw canvas of `canvas` units (an
    // opaque picture over all of it).
    virtual bool hidesAll(const UiFrame& frame, float k, Vec2 canvas) const {
        (void)frame;
        (void)k;
        (void)canvas;
        return false;
    }
};

}  // namespace eng::ui
