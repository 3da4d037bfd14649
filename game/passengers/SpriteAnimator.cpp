#include "game/passengers/SpriteAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Scheduler.h"

void SpriteAnimator::start() {
    calulated_FPS = FPS > 0 ? 1.0f / FPS : 0;
    if (!sp) sp = gameObject().getComponent<eng::SpriteRenderer>();
    if (sp) initialSprite = sp->sprite;
}

void SpriteAnimator::PlayWalkingAnimation() {
    if (!set) {
        set = true;
        FPS_Counter = calulated_FPS;  // the first walk frame shows at once
    }
    PlayWalkAnimation = true;
    // One sequence at a time: a second would advance the frames twice as fast.
    if (sequenceRunning_ || !gameObject().activeInHierarchy()) return;
    sequenceRunning_ = true;
    eng::startRoutine(this, AnimationSequence());
}

void SpriteAnimator::StopWalkingAnimation() {
    PlayWalkAnimation = false;
}

void SpriteAnimator::onDisable() {
    // Deactivation ends the sequence; the next start begins a fresh one.
    sequenceRunning_ = false;
}

eng::Routine SpriteAnimator::AnimationSequence() {
    while (Step(eng::world().clock().deltaTime)) co_await eng::nextFrame();
    sequenceRunning_ = false;
}

bool SpriteAnimator::Step(float dt) {
    if (!PlayWalkAnimation) {
        if (sp) sp->sprite = initialSprite;
        set = false;
        FPS_Counter = 0;
        return false;
    }
    FPS_Counter += dt;
    if (FPS_Counter >= calulated_FPS) {
        FPS_Counter = 0;
        if (!sprites.empty()) {
            if (currentSprite < 0 || currentSprite >= static_cast<int>(sprites.size()))
                currentSprite = 0;
            if (sp) sp->sprite = sprites[static_cast<size_t>(currentSprite)];
            currentSprite = (currentSprite + 1) % static_cast<int>(sprites.size());
        }
    }
    return true;
}
