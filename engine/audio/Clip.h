#pragma once
// A sound clip: mono samples in [-1, 1] at the engine's sample rate, made once and shared.
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Every clip is made and played at this rate; the device is opened at it too.
inline constexpr int kSampleRate = 44100;

struct Clip {
    std::string name;
    std::vector<float> samples;
    bool loops = false;  // made to repeat seamlessly (music, rumble, ticking)

    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace eng
