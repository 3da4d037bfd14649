#pragma once
// The call sites of the allocations CountingAllocator kept stacks for, grouped and named, for a
// person to read: which code allocated, how often, and in which frames.
#include <functional>
#include <string>

namespace allocdrive {

struct AllocationSites {
    // The kept stacks whose frame number `include` accepts, grouped by call stack (most
    // allocations first, at most `groups` of them), each with its count, its first frames'
    // numbers and up to `lines` of its calls named (function, file:line; inlined calls too),
    // the allocator's own calls left out.
    static std::string Describe(const std::function<bool(long frame)>& include, int groups = 25,
                                int lines = 12);
};

}  // namespace allocdrive
