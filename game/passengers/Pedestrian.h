#pragma once
// A pedestrian crossing: a group of figures (its direct children) that every 6 seconds fade in at
// the kerb, walk across the road, fade out and reappear at their start. Each figure carries a
// trigger tagged "Pedestrian" that wrecks the car on contact.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Pedestrian final : public eng::Cloneable<Pedestrian> {
  public:
    Pedestrian() = default;
    // A crossing laid with the road holds its walks' frames from then on.
    Pedestrian(const Pedestrian& o);

    static constexpr float kCycle = 6;         // seconds between walks
    static constexpr float kWalkTime = 5;      // walking is cleared this long after a walk starts
    static constexpr float kFadeTime = 0.25f;  // fade in and out
    static constexpr float kStartDelay = 2;    // after the fade in, before moving

    bool walking = false;
    float speed = 1;
    std::vector<eng::Ref<eng::GameObject>> pedestrian;  // the figures
    std::vector<eng::Ref<eng::GameObject>> targetPos;   // where figure i walks to
    eng::Ref<eng::GameObject> roadLight;                // street lamp, lit at night

    void WalkTowardsDropPoint();
    void StopWalking();

    void start() override;

  private:
    eng::Routine WalkSequence(eng::Ref<eng::GameObject> figure, eng::Ref<eng::GameObject> target);

    // Walk routines made when the crossing is made (or starts) and never run, one a figure,
    // let go just before the first walk: their frames are then the walks' own. Every crossing
    // of the level holds its own until then, so frames for all of them exist before play,
    // whenever each one is switched on and walks.
    void HoldWalkFrames();
    struct HeldFrames {
        std::vector<eng::Routine> routines;
        HeldFrames() = default;
        HeldFrames(const HeldFrames&) {}
        HeldFrames& operator=(const HeldFrames&) {
            routines.clear();
            return *this;
        }
    };
    HeldFrames held_;
};
