/*
 * Holds a clip's samples, either handed over ready or made by a recipe on the first samples()
 * call, after which made_ lets readers skip the once-flag.
 */
#include "engine/audio/Clip.h"

namespace eng {

Clip::Clip(std::string clipName, std::vector<float> samples, bool loop)
    : name(std::move(clipName)), loops(loop), samples_(std::move(samples)) {}

Clip::Clip(std::string clipName, Maker maker, bool loop)
    : name(std::move(clipName)), loops(loop), maker_(std::move(maker)), made_(false) {}

const std::vector<float>& Clip::samples() const {
    if (made()) return samples_;
    std::call_once(once_, [this] {
        if (maker_) samples_ = maker_();
        maker_ = nullptr;  // whatever the recipe held is no longer needed
        // Pairs with the acquire in made(): a thread that reads true also sees the finished
        // samples_.
        made_.store(true, std::memory_order_release);
    });
    return samples_;
}

void Clip::setSamples(std::vector<float> samples) {
    samples_ = std::move(samples);
    maker_ = nullptr;
    made_.store(true, std::memory_order_release);
}

}  // namespace eng
