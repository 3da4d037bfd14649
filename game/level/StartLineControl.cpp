/*
 * Fades the line's own sprite and FadeObject's when a car enters the trigger, while the first
 * child scales to 0.25. That child's text gets no fade tween of its own: update copies
 * FadeObject's colour to it every frame, so it follows along.
 */
#include "game/level/StartLineControl.h"

#include "engine/physics/TriggerContact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"

namespace {

eng::Tween fadeOut(eng::SpriteRenderer* r, float duration) {
    return eng::tweenAlpha(r, &r->color, 0.0f, duration);
}

}  // namespace

void StartLineControl::update() {
    // child(0) below needs at least one child.
    if (gameObject().childCount() == 0) return;
    eng::GameObject* fade = FadeObject.get();
    if (!fade) return;
    auto* from = fade->getComponent<eng::SpriteRenderer>();
    auto* text = gameObject().child(0)->getComponent<eng::TextRenderer>();
    // The whole colour is copied, not just alpha, so a tint set on the text itself is overwritten.
    if (from && text) text->color = from->color;
}

void StartLineControl::onTriggerEnter(const eng::TriggerContact& contact) {
    if (!contact.compareTag("Car")) return;
    if (auto* own = gameObject().getComponent<eng::SpriteRenderer>()) fadeOut(own, TimeToAnimate);
    if (eng::GameObject* fade = FadeObject.get())
        if (auto* r = fade->getComponent<eng::SpriteRenderer>()) fadeOut(r, TimeToAnimate);
    if (gameObject().childCount() > 0)
        eng::tweenScale(gameObject().child(0), eng::Vec2{0.25f, 0.25f}, TimeToAnimate);
    faded_ = true;
}
