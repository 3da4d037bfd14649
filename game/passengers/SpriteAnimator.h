#pragma once
// Frame-by-frame walk animation on the object's own sprite: shows the walk frames in turn at FPS
// frames per second while it runs, and puts back the picture the object had on its first frame
// when it stops. Used by passengers and pedestrian figures.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Routine.h"

class SpriteAnimator : public eng::Cloneable<SpriteAnimator> {
  public:
    std::vector<eng::Sprite> sprites = std::vector<eng::Sprite>(4);  // walk frames in order
    float FPS = 6;
    float calulated_FPS = 0;  // seconds per frame, taken on the first frame
    float FPS_Counter = 0;    // time since the last frame change
    int currentSprite = 0;    // the next walk frame to show
    bool PlayWalkAnimation = false;
    bool set = false;  // primed since the animation last stopped
    eng::Ref<eng::SpriteRenderer> sp;
    eng::Sprite initialSprite;

    void PlayWalkingAnimation();
    void StopWalkingAnimation();

    // The animation sequence is running (it ends one frame after the animation is stopped).
    bool Animating() const { return sequenceRunning_; }

    void start() override;
    void onDisable() override;

  private:
    eng::Routine AnimationSequence();
    // One frame of the sequence; false once it has ended.
    bool Step(float dt);
    bool sequenceRunning_ = false;
};
