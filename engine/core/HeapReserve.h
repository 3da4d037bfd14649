#pragma once
// Heap made resident ahead of need. A level's first frame makes its thousands of objects, and
// each fresh page of heap they land on costs the frame a page fault (a few microseconds each,
// hundreds of them on a fresh start). `prepare` is called while a scene is built, which is no
// frame: it touches that much fresh heap and leaves it free for the allocator to hand out, kept
// below a block held until the next call so that the allocator neither gives it back to the
// system nor maps new pages for the frame.
#include <cstddef>

namespace eng {

class HeapReserve {
  public:
    // Touches `bytes` of heap (rounded up to whole blocks, at most kMostBytes) and leaves it
    // free; lets go of the block that held the last call's reserve.
    static void prepare(size_t bytes);
    // The pieces the reserve is made of: under the allocator's threshold for mapping blocks
    // of their own, so they come from the heap the frame's small objects will come from.
    static constexpr size_t kBlock = 64u << 10;
    static constexpr size_t kMostBytes = 16u << 20;
};

}  // namespace eng
