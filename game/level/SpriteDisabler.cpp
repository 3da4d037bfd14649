/*
 * Sways a sprite without end along one local axis, and on a car's touch fades it out while scaling
 * it, if disableOnColllide is set. Without that flag the renderer is switched off at the start and
 * touches are ignored.
 */
#include "game/level/SpriteDisabler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace {

// Pushes a coordinate 0.3 further from zero, keeping its side: -1 becomes -1.3, and 0 counts as
// positive.
float away(float v) {
    return v < 0 ? v - 0.3f : v + 0.3f;
}

}  // namespace

void SpriteDisabler::start() {
    eng::GameObject& o = gameObject();
    auto* picture = o.getComponent<eng::SpriteRenderer>();
    if (!disableOnColllide && picture) picture->setEnabled(false);
    eng::Transform& t = o.transform();
    const eng::Vec3 p = t.localPosition();
    // X wins when both flags are set.
    if (UpdownAnimationX) {
        eng::tweenLocalMove(&o, eng::Vec2{away(p.x), p.y}, 0.5f).loops(-1, eng::LoopType::Yoyo);
    } else if (UpdownAnimationY) {
        eng::tweenLocalMove(&o, eng::Vec2{p.x, away(p.y)}, 0.5f).loops(-1, eng::LoopType::Yoyo);
    }
}

void SpriteDisabler::onTriggerEnter(const eng::TriggerContact& contact) {
    if (!contact.compareTag("Car") || !disableOnColllide) return;
    eng::GameObject& o = gameObject();
    if (auto* r = o.getComponent<eng::SpriteRenderer>()) eng::tweenAlpha(r, &r->color, 0.0f, 0.5f);
    const eng::Vec2 s = o.transform().localScale();
    // Below 1 the width ends at 0.5 whatever it was (0.25 doubles); fabs keeps a mirrored sprite
    // mirrored.
    const float k = s.x < 1 ? 0.5f / std::fabs(s.x) : 1.6f;
    eng::tweenScale(&o, s * k, 0.5f);
}
