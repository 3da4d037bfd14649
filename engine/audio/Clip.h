#pragma once
// A sound clip: mono samples in [-1, 1] at the engine's sample rate, made once and shared. A
// clip of the sound bank is made the first time its samples are needed (a play on a real
// device), so a run that plays nothing aloud never synthesises anything.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Every clip is made and played at this rate; the device is opened at it too.
inline constexpr int kSampleRate = 44100;

class Clip {
  public:
    using Maker = std::function<std::vector<float>()>;

    Clip() = default;
    Clip(std::string clipName, std::vector<float> samples, bool loop = false);
    // Made by `maker` on first use, once, whichever thread asks first.
    Clip(std::string clipName, Maker maker, bool loop = false);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    std::string name;
    bool loops = false;  // made to repeat seamlessly (music, rumble, ticking)

    // The samples, made now if need be.
    const std::vector<float>& samples() const;
    // Hand-made clips (tests): the samples, before the clip is first used.
    void setSamples(std::vector<float> samples);
    // Whether the samples exist yet (asking never makes them).
    bool made() const { return made_.load(std::memory_order_acquire); }
    float seconds() const { return static_cast<float>(samples().size()) / kSampleRate; }

  private:
    mutable std::once_flag once_;
    mutable Maker maker_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> made_{true};
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace eng
