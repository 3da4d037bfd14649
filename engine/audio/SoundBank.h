#pragma once
// Clips by name, each made from its recipe the first time its samples are needed and kept while
// anything holds it (asking for a clip costs nothing). When the game lets unused content go
// (AssetRelease, after a scene load), the standard bank lets go of the samples of every clip
// that only the bank holds; the next use makes them again.
// The standard bank holds the program's sound set, which the program adds to it. Safe to use from
// several threads; a clip is made once even when asked for by two at the same time.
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

    // A recipe under a name; `loops` marks clips made to repeat seamlessly. Adding a name again
    // replaces its recipe (before its clip has been asked for).
    void add(std::string name, Recipe recipe, bool loops = false);
    bool has(std::string_view name) const;
    // The clip (its samples are made when first used); null for a name the bank does not know.
    ClipPtr get(std::string_view name);
    // Every name, sorted.
    std::vector<std::string> names() const;
    // Makes the samples of every clip not made yet, several at a time.
    void buildAll();
    // Lets go of the samples of the clips made and held by nothing but the bank; returns how
    // many samples went.
    size_t releaseUnheld();

  private:
    struct Entry {
        Recipe recipe;
        bool loops = false;
        ClipPtr clip;
    };

    mutable std::mutex mutex_;  // guards the map, not the making
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace eng
