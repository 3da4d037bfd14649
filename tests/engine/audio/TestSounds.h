#pragma once
// A few named clips in the standard bank, standing in for a program's sound set: the engine has
// none of its own.
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace testsounds {

inline void install() {
    eng::SoundBank& bank = eng::SoundBank::standard();
    auto tone = [](float hz, float seconds) {
        return [hz, seconds] { return eng::synth::tone(eng::Waveform::Sine, hz, seconds); };
    };
    if (!bank.has("Button")) bank.add("Button", tone(880, 0.08f));
    if (!bank.has("Beep")) bank.add("Beep", tone(660, 0.2f));
    if (!bank.has("TrainRumble")) bank.add("TrainRumble", tone(55, 1.0f), true);
    if (!bank.has("Music")) bank.add("Music", tone(440, 2.0f), true);
}

}  // namespace testsounds
