#include "engine/core/HeapReserve.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace eng {

namespace {

constexpr size_t kPage = 4096;
// The last block of the last reserve: above the others, it keeps them from merging into the
// heap's top, which the allocator would trim back to the system.
void* held = nullptr;

}  // namespace

void HeapReserve::prepare(size_t bytes) {
    std::array<void*, kMostBytes / kBlock> blocks{};
    const size_t n = std::min(blocks.size(), (bytes + kBlock - 1) / kBlock);
    size_t made = 0;
    for (; made < n; ++made) {
        auto* p = static_cast<volatile char*>(std::malloc(kBlock));
        if (!p) break;
        for (size_t at = 0; at < kBlock; at += kPage) p[at] = 0;
        blocks[made] = const_cast<char*>(p);
    }
    if (made == 0) return;
    std::free(held);
    held = blocks[made - 1];
    for (size_t i = 0; i + 1 < made; ++i) std::free(blocks[i]);
}

}  // namespace eng
