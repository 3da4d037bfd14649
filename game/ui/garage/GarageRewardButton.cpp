/*
 * Gives a reward button its life cycle: onEnable grows it to InitialScale, DisableTheButton
 * shrinks it and then switches it off, and onDisable leaves it at scale 0 ready to grow again. The
 * idle pulse is steered through its tag, animationName().
 */
#include "game/ui/garage/GarageRewardButton.h"

#include "engine/core/Remapper.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kGrowSeconds = 0.5f, kShrinkSeconds = 0.25f;
constexpr float kPulse = 1.05f, kPulseSeconds = 0.25f, kPulsePause = 1.5f;
}  // namespace

void GarageRewardButton::setScale(float s) {
    gameObject().transform().setLocalScale(eng::Vec2{s, s});
}

void GarageRewardButton::setOverlay(float alpha) {
    if (OverlayImage) OverlayImage->setAlpha(alpha);
}

// Waits 1.5 s, swells to 1.05 of InitialScale and returns, without end. The tag is the only handle
// kept for killing, pausing or resuming it.
void GarageRewardButton::buildIdleAnimation() {
    const float big = kPulse * InitialScale;
    eng::sequence()
        .appendInterval(kPulsePause)
        .append(eng::tweenScale(&gameObject(), {big, big}, kPulseSeconds).ease(eng::Ease::OutBack))
        .append(eng::tweenScale(&gameObject(), {InitialScale, InitialScale}, kPulseSeconds))
        .loops(-1, eng::LoopType::Yoyo)
        .tag(animationName());
}

void GarageRewardButton::killIdleAnimation() {
    eng::tweens().killByTag(animationName());
}
void GarageRewardButton::pauseIdleAnimation() {
    eng::tweens().pauseByTag(animationName());
}
void GarageRewardButton::resumeIdleAnimation() {
    eng::tweens().playByTag(animationName());
}

void GarageRewardButton::OnFingerDown() {
    if (!usable()) return;
    // The pulse writes the same scale, so it must pause or it would override the pressed size.
    pauseIdleAnimation();
    setScale(0.95f * InitialScale);
}

void GarageRewardButton::OnFingerUp() {
    if (!usable()) return;
    resumeIdleAnimation();
    setScale(InitialScale);
}

void GarageRewardButton::onEnable() {
    eng::tweenScale(&gameObject(), {InitialScale, InitialScale}, kGrowSeconds)
        .ease(eng::Ease::OutBack);
    disabling = false;
}

void GarageRewardButton::DisableTheButton() {
    // Repeated calls during the shrink are ignored, so it is not restarted.
    if (disabling || !gameObject().activeSelf()) return;
    disabling = true;
    killIdleAnimation();
    eng::Ref<eng::GameObject> self(&gameObject());
    eng::tweenScale(&gameObject(), {0, 0}, kShrinkSeconds)
        .ease(eng::Ease::InBack)
        .onComplete([self] {
            if (self) self->setActive(false);
        });
}

void GarageRewardButton::onDisable() {
    killIdleAnimation();
    // The pulse was just killed, so the flag must not claim that it still exists.
    animationSet = false;
    setScale(0);
}

void GarageRewardButton::remapRefs(eng::Remapper& r) {
    r(OverlayImage);
}
