#pragma once
// The autopilot: plays the game through touches only, as a player would. It holds the screen to
// drive and lifts to brake for what a player's eyes would see ahead (traffic cars, trains, red
// lights, pedestrians near the road), taps to start each level, presses the result panel's
// buttons (never the second chance) and stops the program after the attempts it was asked for.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class App;
class World;
class GameObject;
}  // namespace eng
class TargetWalker;

class Autopilot {
  public:
    struct Config {
        int attempts = 1;   // attempts to play before quitting
        int startLevel = 0; // 0: the stored current level
    };
    explicit Autopilot(Config config);

    // Runs before every frame: looks at the world and presses or lifts the finger.
    void frame(eng::World& world);
    // Attempts finished so far and whether it has asked the program to stop.
    int finished() const { return finished_; }
    bool done() const { return done_; }

    // Whether the road ahead of the car is clear enough to keep going.
    bool ClearAhead(eng::World& world, const TargetWalker& car);

  private:
    void press(eng::Vec2 canvas);
    void release();
    void tapButton(eng::GameObject* button);
    Config config_;
    int finished_ = 0;
    int seenAttempts_ = 0;
    bool holding_ = false;
    bool done_ = false;
    int cooldown_ = 0;       // frames before the next tap
    int stuckFrames_ = 0;
    uint64_t lastFrame_ = 0;
    std::vector<eng::GameObject*> scratch_;
};

// Adds the autopilot to the app's frame (with --autopilot).
void installAutopilot(eng::App& app);
