#pragma once
// One passenger: waits at its pick-up marker, walks to the stopped car and boards; at its drop-off
// steps out beside the car and walks to its drop point, paying on the way across the drop
// detector and showing a talk bubble.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "game/car/Rider.h"
#include "game/util/ObjectPool.h"

class SpriteAnimator;
class IndexControl;
class TargetWalker;
class LevelHud;
class LastDestinationControl;

class ManController : public eng::Cloneable<ManController, Rider> {
  public:
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kFadeDelay = 0.1f;
    static constexpr float kDoorCloseDelay = 0.3f;
    static constexpr float kBubbleRise = 0.5f;
    static constexpr float kBubbleShown = 1.5f;
    static constexpr float kBubbleWorldScale = 0.95f;

    eng::Ref<SpriteAnimator> animator;  // found on the first frame
    bool walking = false;
    float speed = 2;
    eng::Ref<IndexControl> ManDropPoint;
    eng::Ref<eng::GameObject> InspireText;  // talk-bubble template; child 0 carries the text
    std::string popUpManSprite;             // portrait for the HUD's call panel (sprite name)
    eng::Ref<TargetWalker> Car;
    eng::Ref<LevelHud> GCC;
    eng::Ref<LastDestinationControl> LDC;
    eng::RoutineId walkRoutine;  // the running walk, so that it can be stopped

    void walk() override;
    void walkTowardsDropPoint() override;
    void PlayDoorOpenSound();
    void playDoorCloseSound();

    // The fare of a drop-off: base fare times the multiplier (2 for VIP, 3 for the last
    // passenger of a level ending at a monument).
    static int Fare(int base, bool vip, bool finalPassenger);
    // The bubble's text: the praise text at the stored index (advancing it), replaced by a line
    // of the level's talk list when the car type has one.
    const std::string& NextBubbleText();
    // Measures `count` of the lines a passenger of this level can say, from line `from`, as its
    // bubble will show them, so that no drop-off asks the fonts for a line first (the spawner
    // goes through them once a level); returns where to go on, or 0 once all are measured.
    size_t WarmBubbleLines(size_t from, size_t count);

    // The last talk bubble made (tests and tools look at it).
    eng::Ref<eng::GameObject> lastBubble;

    void start() override;
    void onTriggerEnter(const eng::TriggerContact& c) override;

  private:
    // This passenger's bubble, made when it starts: it talks once, at its drop-off.
    ObjectPool bubbles_;
    std::string bubbleLine_;  // the line chosen, kept (lines are longer than a short string)
    eng::Routine WalkRoutine(eng::Vec2 destination);
    void StartWalk(eng::Vec2 destination);
    void StopWalk();
    void PlayAnimations(bool on);
    void Board();
    void Pay();
    void Arrive();
    void ShowBubble();
};
