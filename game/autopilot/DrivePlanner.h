#pragma once
// The autopilot's choice each moment: hold the screen or lift. It tries a few ways of driving the
// next seconds (hold for a while then lift, or lift for a while then hold), plays each forward on
// the car's own speed rules against where the hazards will be, and takes the one that gets
// furthest without touching anything; when every way touches something, the one that touches it
// latest.
#include <array>

#include "game/autopilot/HazardView.h"

class RoadTrack;

class DrivePlanner {
  public:
    struct CarModel {
        float speed = 0;
        float maxSpeed = 20, minSpeed = 2, accel = 10, decel = 2;
        eng::Vec2 half{0.4f, 0.9f};  // the car's box, half sizes
    };
    static constexpr float kHorizon = 4;
    static constexpr float kCheck = 0.04f;  // seconds between pose checks
    static constexpr float kStep = 0.02f;   // the car's physics step
    static constexpr int kSwitches = 8;     // switch times every half second

    // True: hold the screen.
    bool Decide(const RoadTrack& road, const HazardView& view, float carS, const CarModel& car,
                double now);
    // The first contact the chosen way was expected to meet (seconds ahead), or a negative
    // number when it was clear.
    float ExpectedContact() const { return contact_; }

  private:
    struct Outcome {
        float contact;   // seconds to the first contact, or -1 for none
        float progress;  // distance driven over the horizon
    };
    Outcome Play(const RoadTrack& road, const HazardView& view, float carS, const CarModel& car,
                 double now, bool holdFirst, float switchAt, float stopS);
    void Relevant(const RoadTrack& road, const HazardView& view, float carS, double now);

    std::array<bool, 64> moverNear_{};
    std::array<bool, 64> figureNear_{};
    std::array<bool, 16> lightNear_{};
    float contact_ = -1;
};
