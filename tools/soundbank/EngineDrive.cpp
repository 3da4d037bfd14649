#include "tools/soundbank/EngineDrive.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/EngineSynth.h"

namespace soundbank {

std::vector<float> renderEngineDrive(float seconds) {
    const int frame = eng::kSampleRate / 60;
    const int frames = static_cast<int>(seconds * 60);
    std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(frame));
    eng::EngineSynth synth;
    float rpm = 900;
    const float factor = 1.5f, dt = 1.0f / 60;
    synth.set(900, 1, 0.8f);
    for (int f = 0; f < frames; ++f) {
        float t = static_cast<float>(f) * dt;
        // The pedal: held for stretches of growing length, let go between them; near the end
        // quick blips, as a player tapping at a stop line.
        float cycle = std::fmod(t, 10.0f);
        bool pedal = t < 1 ? false
                           : (t < 45 ? cycle > 2.0f && cycle < 2.0f + (t / 10 + 1) * 1.3f
                                     : std::fmod(t, 1.2f) < 0.45f);
        if (pedal && rpm <= 7000)
            rpm += dt * 1000 * factor;
        else if (!pedal && rpm > 900)
            rpm -= dt * 1200 * factor;
        // The last fifth sweeps the pitch factor, as different cars set it.
        float pitch =
            t < seconds * 0.8f ? 1.0f : 0.75f + 0.6f * (t - seconds * 0.8f) / (seconds * 0.2f);
        // Fade the tone in and out at the ends as enabling and disabling the synthesiser does.
        float volume = (t < seconds - 1.0f) ? 0.8f : 0.0f;
        synth.set(static_cast<int>(rpm), pitch, volume);
        synth.render(out.data() + static_cast<size_t>(f) * static_cast<size_t>(frame),
                     static_cast<size_t>(frame));
    }
    return out;
}

}  // namespace soundbank
