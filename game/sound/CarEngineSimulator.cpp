/*
 * Moves the revs by a time-scaled step each frame, then hands them to the synthesiser if one is
 * set.
 */
#include "game/sound/CarEngineSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

void CarEngineSimulator::start() {
    rpm = idle;
}

void CarEngineSimulator::Step(float dt) {
    // A long stall counts as one second at most. With the defaults, 0.02 s of pedal adds 20 revs.
    const float blend = std::clamp(dt, 0.0f, 1.0f);
    if (gasPedalPressing && rpm <= maxRPM)
        rpm += blend * accelerationSpeed * accelerationValue;
    else if (!gasPedalPressing && rpm > idle)
        rpm -= blend * decelerationSpeed * accelerationValue;
}

void CarEngineSimulator::update() {
    Step(eng::world().clock().deltaTime);
    if (synth) {
        synth->rpm = static_cast<int>(rpm);
        synth->pitch = pitchValue;
    }
}
