#pragma once
// SQLite's memory, kept by the process: blocks come from free lists by size class, carved from
// one arena reserved when the heap is installed, and go back to their list when SQLite frees
// them. A store write in play (the statement run, the log appended) then takes memory SQLite has
// used before instead of calling malloc; only an arena used up falls back to the system heap.
#include <cstddef>

namespace eng {

class SqliteHeap {
  public:
    // Hands SQLite's memory to this heap. Must run before SQLite is first used in the process
    // (SQLite takes its allocator once, when it initialises); later calls do nothing. False
    // when SQLite was already running with its own allocator.
    static bool install();
    static bool installed();

    // Bytes SQLite holds now, and the most it has held (for tests and measures).
    static std::size_t inUse();
    static std::size_t highWater();
    // Blocks taken from the system heap after the arena ran out.
    static std::size_t spills();

    static constexpr std::size_t kArenaBytes = std::size_t{4} << 20;
};

}  // namespace eng
