#pragma once
// Frame and physics-step clocks of one World.
#include <cstdint>
#include <functional>

namespace eng {

struct Clock {
    float fixedDeltaTime = 0.02f;
    // A long stall adds at most this much game time, so physics never spirals.
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    // Frames per second the windowed loop aims for; -1 means as fast as the display allows.
    int targetFrameRate = -1;

    float deltaTime = 0;          // game seconds of the current frame (fixed step inside one)
    float unscaledDeltaTime = 0;  // real seconds of the current frame, capped
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // frame time since start, without time scale
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    float fixedAccumulator = 0;
    double fixedTime = 0;

    // Real seconds since start; keeps running while the game is paused. Windowed runs set the
    // source to the wall clock; headless runs count frame time so that they replay exactly.
    std::function<double()> realSource;
    double realtimeSinceStartup() const { return realSource ? realSource() : unscaledTime; }
};

}  // namespace eng
