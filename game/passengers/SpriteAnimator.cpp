#include "game/passengers/SpriteAnimator.h"

#include "engine/core/Remapper.h"

void SpriteAnimator::PlayWalkingAnimation() {}
void SpriteAnimator::StopWalkingAnimation() {}
void SpriteAnimator::start() {}
void SpriteAnimator::onDisable() {}
void SpriteAnimator::remapRefs(eng::Remapper& r) { r(sp); }
eng::Routine SpriteAnimator::AnimationSequence() { co_return; }
bool SpriteAnimator::Step(float) { return false; }
