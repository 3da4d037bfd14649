#pragma once
// Made content that nothing uses any more (pictures' rasters, sounds' samples), let go when the
// game asks, after each scene load: whatever the new scene needs again is made again on first
// use, so a long session holds what its recent scenes used and not everything it ever made.
// Each keeper of made content registers how it lets go; the game calls releaseUnused().
#include <functional>

namespace eng {

class AssetRelease {
  public:
    using Releaser = std::function<void()>;

    // What holds copies of content lets go before what keeps the content itself (a player's
    // converted copy of a sound before the sound's samples): lower stages run first.
    static constexpr int kCopies = 0;
    static constexpr int kOriginals = 1;

    // Returns an id for remove().
    static int add(Releaser releaser, int stage = kCopies);
    static void remove(int id);
    // Runs every releaser, stage by stage, in the order they were added.
    static void releaseUnused();
};

}  // namespace eng
