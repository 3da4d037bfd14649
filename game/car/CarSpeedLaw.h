#pragma once
// The car's speed law, one physics step at a time. Holding the screen speeds the car up at a
// fixed rate to its top speed; lifting brakes it by a share of its speed plus a constant, never
// below its creeping speed; a car standing still (halted at a line) stays still until something
// releases it. The car drives by it, and the autopilot plays ways of driving forward by it.
struct CarSpeedLaw {
    float maxSpeed = 20;
    float minSpeed = 2;
    float accelerate = 10;  // units/s each second while held
    float decelerate = 2;   // share of the speed shed each second while lifted
    // Shed each second while lifted, whatever the speed.
    static constexpr float kBrakeConstant = 20;

    float next(float v, bool hold, float dt) const {
        if (hold) {
            v += accelerate * dt;
            return v >= maxSpeed ? maxSpeed : v;
        }
        if (v == 0) return 0;
        v -= dt * (decelerate * v + kBrakeConstant);
        return v <= minSpeed ? minSpeed : v;
    }
};
