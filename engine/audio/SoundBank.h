#pragma once
// Clips by name, each made from its recipe the first time it is asked for and kept from then on.
// The standard bank holds the game's sound set (sounds/GameSounds.h).
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/Signal.h"

namespace eng {

class SoundBank {
public:
    using Recipe = std::function<Signal()>;

    static SoundBank& standard();

    // A recipe under a name; `loops` marks clips made to repeat seamlessly.
    void add(std::string name, Recipe recipe, bool loops = false);
    bool has(std::string_view name) const;
    // The clip, made now if need be; null for a name the bank does not know.
    ClipPtr get(std::string_view name);
    // Every name, sorted.
    std::vector<std::string> names() const;
    // Makes every clip that is not made yet.
    void buildAll();

private:
    struct Entry {
        Recipe recipe;
        bool loops = false;
        ClipPtr clip;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace eng
