#pragma once
// A pressable element: onClick runs on a down and an up on the button while it is interactable
// (a drag that starts on it, inside a scroll view, cancels the click). While pressed its target
// graphic takes pressedColor and the element shrinks to pressedScale; a button that is not
// interactable shows disabledColor and ignores the pointer, but still keeps touches from what
// lies under it.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Button : public Cloneable<Button>, public PointerHandler {
  public:
    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onDown;  // interactable presses only
    UiEvent<const PointerEventData&> onUp;

    // The graphic tinted by the button's state; the Graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressed_; }

    uint32_t pointerKinds() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void pointerDown(const PointerEventData& d) override;
    void pointerUp(const PointerEventData& d) override;
    void pointerClick(const PointerEventData& d) override;

    void awake() override;
    void onEnable() override { refreshLook(); }
    void onDisable() override;

  private:
    void refreshLook();
    Graphic* target() const;
    bool interactable_ = true;
    bool pressed_ = false;
    bool armed_ = false;  // the current press began while interactable and may still click
};

}  // namespace eng::ui
