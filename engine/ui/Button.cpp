/*
 * Turns pointer events into the button's callbacks and look: a down sets pressed_ and armed_, the
 * up clears pressed_ alone, and the click that follows uses up armed_.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::awake() {
    RectTransform::of(&gameObject());
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Button::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Disarming here keeps a press under way from clicking, even if the button is made
    // interactable again before the up.
    if (!on) pressed_ = armed_ = false;
    refreshLook();
}

void Button::refreshLook() {
    Color c = !interactable_ ? disabledColor : (pressed_ ? pressedColor : normalColor);
    if (Graphic* g = target()) g->tint = c;
    if (auto* rt = gameObject().getComponent<RectTransform>()) {
        float s = pressed_ ? pressedScale : 1.0f;
        rt->feedbackScale = {s, s};
    }
}

void Button::pointerDown(const PointerEventData& d) {
    pressed_ = armed_ = interactable_;
    if (!interactable_) return;
    refreshLook();
    onDown.invoke(d);
}

void Button::pointerUp(const PointerEventData& d) {
    // setInteractable or onDisable may already have ended the press; onUp then does not run.
    if (!pressed_) return;
    pressed_ = false;
    refreshLook();
    onUp.invoke(d);
}

void Button::pointerClick(const PointerEventData&) {
    bool armed = armed_;
    armed_ = false;
    if (armed && interactable_) onClick.invoke();
}

void Button::onDisable() {
    pressed_ = armed_ = false;
    refreshLook();
}

}  // namespace eng::ui
