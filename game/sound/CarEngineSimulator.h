#pragma once
// A small rev counter: revs rise while the pedal is pressed and fall back to idle when released;
// the engine-sound synthesiser renders them.
#include "engine/audio/EngineSound.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarEngineSimulator : public eng::Cloneable<CarEngineSimulator> {
  public:
    bool gasPedalPressing = false;
    float maxRPM = 7000;
    float idle = 900;
    float rpm = 900;
    float accelerationSpeed = 1000;
    float decelerationSpeed = 1200;
    float accelerationValue = 1;
    float pitchValue = 1;
    // The synthesiser fed with rpm and pitchValue each frame.
    eng::Ref<eng::EngineSound> synth;

    void onPointerDownRaceButton() { gasPedalPressing = true; }
    void onPointerUpRaceButton() { gasPedalPressing = false; }
    // One frame of the rev model.
    void Step(float dt);

    void start() override;
    void update() override;
};
