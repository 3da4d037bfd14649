#pragma once
// The autopilot's choice each moment: hold the screen or lift. It tries a few ways of driving the
// next seconds (hold for a while then lift, or lift for a while then hold), plays each forward on
// the car's own speed rules against where the hazards will be, and takes the one that touches
// nothing it can see, runs the least risk of meeting a car not yet out on its street, and gets
// furthest. When every way touches something seen, it takes the one that touches it latest.
#include <array>

#include "game/autopilot/HazardView.h"
#include "game/autopilot/RoadTrack.h"
#include "game/car/CarSpeedLaw.h"

class DrivePlanner {
  public:
    struct CarModel {
        float speed = 0;
        CarSpeedLaw law;             // the car's own
        eng::Vec2 half{0.4f, 0.9f};  // the car's box, half sizes
    };
    static constexpr float kHorizon = 4;
    // After the horizon the car is played on as if held for this long: slowing down must not
    // look safe only because it puts the danger beyond the horizon.
    static constexpr float kTail = 2.5f;
    // ... and then until it is this far on (or as far as holding throughout gets over the
    // horizon and the tail, if further), or this long has passed.
    static constexpr float kClearAhead = 25;
    static constexpr float kLongest = 12;
    static constexpr float kCheck = 0.04f;  // seconds between pose checks
    static constexpr float kStep = 0.02f;   // the car's physics step
    static constexpr size_t kMaxSources = 16;

    DrivePlanner();
    // True: hold the screen.
    bool Decide(const RoadTrack& road, const HazardView& view, const RoadTrack::Cursor& at,
                const CarModel& car, double now);
    // The first contact the chosen way was expected to meet (seconds ahead), or a negative
    // number when it was clear; and its risk from cars not yet seen, 0 to 1.
    float ExpectedContact() const { return contact_; }
    float ExpectedRisk() const { return risk_; }

  private:
    struct Passage {              // one pass of the car over a source's lane
        float in = -1, out = -1;  // seconds ahead
        float along = 0;          // where on the lane, from the source, on the way in
        float alongOut = 0;       // ... and on the way out
        float extent = 0;         // the car's half size along the lane
    };
    struct Crossing {  // every pass over one lane (a street across a hairpin is met twice)
        static constexpr int kMost = 4;
        std::array<Passage, kMost> passes{};
        int count = 0;
        bool on = false;  // over the lane at the last check
    };
    struct Outcome {
        float contact;   // seconds to the first contact with something seen, or -1 for none
        float progress;  // distance driven over the horizon
        float risk;      // chance of meeting a car not yet seen
    };
    // A way of driving the next seconds: `first` (hold or lift) until `a`, the other until `b`,
    // then `first` again; held after the horizon.
    struct Way {
        bool first = true;
        float a = 0, b = 1e9f;
        bool HoldAt(float t) const { return t < a || t >= b ? first : !first; }
        bool HoldsNow() const { return HoldAt(0); }
    };
    // Every way weighed, in the order of preference among equals: the one met first wins a tie.
    static constexpr size_t kWays = 55;
    static constexpr int kChecks = static_cast<int>((kHorizon + kTail) / kCheck + 0.5f);
    static constexpr int kMostChecks = static_cast<int>(kLongest / kCheck + 0.5f);
    static constexpr int kStepsPerCheck = static_cast<int>(kCheck / kStep + 0.5f);
    static constexpr size_t kPlaySteps = static_cast<size_t>((kMostChecks + 1) * kStepsPerCheck);
    // Where a play stands at the start of a check: ways that hold and lift alike up to there
    // go on from one shared state instead of each driving the same road again.
    struct PlayState {
        int k = 0;
        float v = 0, s = 0, travelled = 0;
        RoadTrack::Cursor cur;
        std::array<bool, 16> onLight{};
        std::array<Crossing, kMaxSources> crossings{};
    };
    static constexpr int kNever = 1 << 20;
    // Plays one way on from `st` (which it moves on). A way that can no longer beat
    // `bestScore`, whatever it meets after the horizon, is given up: `given up` is set.
    Outcome Play(const RoadTrack& road, const HazardView& view, const CarModel& car, double now,
                 size_t way, float stopS, float room, PlayState& st, float bestScore,
                 bool& givenUp);
    void Relevant(const RoadTrack& road, const HazardView& view, float carS, double now);
    void PrepareRoom(const HazardView& view, const CarModel& car, float room);
    static float Risk(const HazardView::Source& src, const Crossing& c, double now);

    std::array<Way, kWays> ways_{};
    // Held or lifted at each physics step of each way's play.
    std::array<std::array<bool, kPlaySteps>, kWays> holds_{};
    // The order the ways are played in (the likeliest best first, so that the others can be
    // given up early), each way's parent (played before it, and holding and lifting alike
    // until the check `splitAt_`; -1 for none) or its twin (alike throughout).
    std::array<size_t, kWays> order_{};
    std::array<int, kWays> parent_{}, splitAt_{}, twin_{};
    // Per way, the ways that go on from its state, by the check where they part from it.
    std::array<std::array<size_t, kWays>, kWays> children_{};
    std::array<size_t, kWays> childCount_{};
    // Within one choice: each way's state where it parts from its parent, its outcome, the
    // check where its play met something (kNever if none), and whether it was given up.
    std::array<PlayState, kWays> saved_{};
    std::array<Outcome, kWays> outcomes_{};
    std::array<int, kWays> endedAt_{};
    std::array<bool, kWays> givenUp_{};

    std::array<bool, 64> moverNear_{};
    // The movers, figures, lights and sources near enough to look at, by index.
    std::array<size_t, 64> nearMovers_{};
    std::array<size_t, 64> nearFigures_{};
    std::array<size_t, 16> nearLights_{};
    std::array<size_t, kMaxSources> nearSources_{};
    size_t nearMoverCount_ = 0, nearFigureCount_ = 0, nearLightCount_ = 0, nearSourceCount_ = 0;
    // Within one choice: the most the car can move between two checks (any way), and each
    // mover; within one play, the check before which a mover or a street's lane cannot be
    // reached (a far one is not looked at again until it could be near).
    float carDrift_ = 0;
    std::array<float, 64> moverDrift_{};
    std::array<int, 64> moverFarUntil_{};
    std::array<int, kMaxSources> sourceFarUntil_{};
    std::array<float, kMaxSources> laneRadius_{};
    // Within one play: how near each mover or figure must come to be looked at closely, and
    // each straight street's lane.
    std::array<float, 64> moverReach_{};
    std::array<float, 64> figureReach_{};
    std::array<Box, kMaxSources> lanes_{};
    // Where each steered car will be at each check over the horizon.
    static constexpr size_t kPathChecks = static_cast<size_t>(kHorizon / kCheck) + 1;
    std::array<std::array<Box, kPathChecks>, 64> pathBoxes_{};
    // Where each figure near the road will be at each check of the longest play, and a moment
    // after (the same for every way, so worked out once per choice).
    static constexpr size_t kAllChecks = static_cast<size_t>(kLongest / kCheck + 0.5f) + 1;
    static constexpr size_t kTabledFigures = 32;
    std::array<std::array<std::array<eng::Vec2, 2>, kAllChecks>, kTabledFigures> figureAt_{};
    std::array<bool, 64> figureNear_{};
    std::array<bool, 16> lightNear_{};
    std::array<bool, kMaxSources> sourceNear_{};
    float clearAhead_ = kClearAhead;
    float carS_ = 0;
    float contact_ = -1;
    float risk_ = 0;
    double dumpAt_ = -1;
    bool lastHold_ = true;
};
