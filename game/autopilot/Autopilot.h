#pragma once
// The autopilot: plays the game through touches only, as a player would. It holds the screen to
// drive and lifts to brake for what a player's eyes would see ahead (traffic cars, trains, red
// lights, pedestrians near the road), taps to start each level, presses the result panel's
// buttons (never the second chance) and stops the program after the attempts it was asked for.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autopilot/DrivePlanner.h"
#include "game/autopilot/HazardView.h"
#include "game/autopilot/RoadTrack.h"

namespace eng {
class App;
class World;
class GameObject;
}  // namespace eng
class TargetWalker;
class GameOverPanelControl;

class Autopilot {
  public:
    struct Config {
        int attempts = 1;  // attempts to play before asking the program to stop; <= 0: no end
    };
    explicit Autopilot(Config config);

    // Runs before every frame: looks at the world and presses or lifts the finger.
    void frame(eng::World& world);
    // Attempts finished since it started, and whether it has played all it was asked to.
    int finished() const { return finished_; }
    bool done() const { return done_; }
    // The finger is on the screen.
    bool holding() const { return holding_; }

  private:
    void hold(eng::World& world, bool on);
    void tap(eng::GameObject* element);
    // The consent window's accept button while it asks, else the rating panel's Later, else
    // the VIP gift's collect button while they are up; null when none is.
    static eng::GameObject* serviceAnswer();
    void handlePanel(GameOverPanelControl& panel);
    void drive(eng::World& world, TargetWalker& car);
    void logWreck(eng::World& world, TargetWalker& car);
    bool touchPoint(eng::World& world, eng::Vec2& pixel);

    Config config_;
    RoadTrack road_;
    HazardView view_;
    DrivePlanner planner_;
    eng::Ref<TargetWalker> car_;
    int startAttempts_ = 0;
    int finished_ = 0;
    bool done_ = false;
    bool holding_ = false;
    bool wantHold_ = false;
    bool havePixel_ = false;
    eng::Vec2 holdPixel_;
    int sceneFrames_ = 0;
    int resultFrames_ = 0;
    int tapUpIn_ = -1;  // frames until the tapping finger lifts
    eng::Vec2 tapPixel_;
    int cooldown_ = 0;
    int planEvery_ = 3;
    bool loggedWreck_ = false;
    struct Trace {
        double time = 0;
        float s = 0, v = 0;
        bool hold = false;
        float contact = 0;
        float risk = 0;
        int movers = 0;
    };
    std::array<Trace, 200> trace_{};
    size_t traceNext_ = 0;
};

// Adds the autopilot to the app's frame (with --autopilot): it plays --levels attempts and then
// ends the program with exit code 0.
void installAutopilot(eng::App& app, int levels);
