/*
 * Sends a group of figures on a repeated stroll: fade in, walk to their targets, fade out and jump
 * back home. A cycle starts one routine per figure that has a target, and the shared walking flag,
 * cleared by a timer, ends their walks together.
 */
#include "game/passengers/Pedestrian.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "game/control/GameStateManager.h"
#include "game/passengers/SpriteAnimator.h"

namespace {

eng::Tween fadeSprite(eng::SpriteRenderer* sr, float to, float duration) {
    return eng::tweenAlpha(sr, &sr->color, to, duration);
}

}  // namespace

Pedestrian::Pedestrian(const Pedestrian& o)
    : Cloneable(o),
      walking(o.walking),
      speed(o.speed),
      pedestrian(o.pedestrian),
      targetPos(o.targetPos),
      roadLight(o.roadLight) {
    HoldWalkFrames();
}

void Pedestrian::HoldWalkFrames() {
    held_.routines.clear();
    held_.routines.reserve(pedestrian.size());
    // Made with null figures, which the sequence dereferences at its first line, so these are to
    // be held and not run. WalkTowardsDropPoint drops them just before it makes the real ones.
    for (size_t i = 0; i < pedestrian.size(); ++i) held_.routines.push_back(WalkSequence({}, {}));
}

void Pedestrian::start() {
    if (roadLight && GameStateManager::Instance()->nightLight) roadLight->setActive(true);
    if (held_.routines.empty() && !walking) HoldWalkFrames();
    eng::invokeRepeating(
        this, [this] { WalkTowardsDropPoint(); }, kCycle, kCycle);
}

void Pedestrian::WalkTowardsDropPoint() {
    held_.routines.clear();
    for (size_t i = 0; i < pedestrian.size(); ++i) {
        if (!pedestrian[i] || i >= targetPos.size() || !targetPos[i]) continue;
        walking = true;
        eng::startRoutine(this, WalkSequence(pedestrian[i], targetPos[i]));
    }
    eng::invoke(
        this, [this] { StopWalking(); }, kWalkTime);
}

void Pedestrian::StopWalking() {
    walking = false;
}

eng::Routine Pedestrian::WalkSequence(eng::Ref<eng::GameObject> figure,
                                      eng::Ref<eng::GameObject> target) {
    // Read at the start of a cycle, so the figure must be back by then: kWalkTime and the closing
    // fade have to fit within kCycle.
    const eng::Vec3 home = figure->transform().position();
    auto* sr = figure->getComponent<eng::SpriteRenderer>();
    auto* anim = figure->getComponent<SpriteAnimator>();
    if (sr) fadeSprite(sr, 1, kFadeTime);
    co_await eng::WaitSeconds{kStartDelay};
    if (!figure) co_return;
    if (anim) anim->PlayWalkingAnimation();
    // A figure that arrives early stands on its target, still animated, until the flag falls.
    while (walking && figure && target) {
        eng::Transform& t = figure->transform();
        eng::Vec3 p = t.position();
        eng::Vec2 to = target->transform().position().xy();
        eng::Vec2 d = to - p.xy();
        float step = speed * eng::world().clock().deltaTime;
        float len = d.length();
        eng::Vec2 next = len <= step ? to : p.xy() + d * (step / len);
        t.setPosition(eng::Vec3{next, p.z});
        co_await eng::nextFrame();
    }
    if (!figure) co_return;
    if (sr) fadeSprite(sr, 0, kFadeTime);
    if (anim) anim->StopWalkingAnimation();
    // The jump home waits for the fade, so that it is not seen.
    co_await eng::WaitSeconds{kFadeTime};
    if (figure) figure->transform().setPosition(home);
}
