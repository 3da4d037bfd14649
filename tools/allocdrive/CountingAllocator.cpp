/*
 * Counts the heap allocations of the whole process between start and stop, and can keep the call
 * stack of each. In a plain build the C allocation functions are replaced by ones that call note
 * and pass the request on to glibc; under the address sanitizer a hook calls note instead. All
 * threads share the counters and the fixed stack table, so noting an allocation needs no memory of
 * its own.
 */
#include "tools/allocdrive/CountingAllocator.h"

#include <execinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define CURBSIDE_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURBSIDE_SANITIZED_HEAP 1
#endif
#endif

#if defined(CURBSIDE_SANITIZED_HEAP)
// The sanitizer runtime's (sanitizer/allocator_interface.h, not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#else
// Glibc's own entry points; calling malloc from its replacement would recurse without end.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);
#endif

namespace allocdrive {

std::atomic<bool> CountingAllocator::counting{false};
std::atomic<long> CountingAllocator::allocations{0};
std::atomic<bool> CountingAllocator::keepStacks{false};
std::atomic<long> CountingAllocator::frame{0};

namespace {

CountingAllocator::Stack g_stacks[CountingAllocator::kMaxStacks];
std::atomic<int> g_kept{0};
// backtrace() may allocate (the first time, it loads the unwinder): that allocation is not one
// of the program's and must not recurse.
thread_local bool t_inside = false;

void note() {
    if (!CountingAllocator::counting.load(std::memory_order_relaxed) || t_inside) return;
    CountingAllocator::allocations.fetch_add(1, std::memory_order_relaxed);
    if (!CountingAllocator::keepStacks.load(std::memory_order_relaxed)) return;
    // The atomic step gives each thread a slot of its own.
    const int slot = g_kept.fetch_add(1, std::memory_order_relaxed);
    if (slot >= CountingAllocator::kMaxStacks) {
        // Pulls the counter back so that it does not climb towards overflow; allocations are still
        // counted, only their stacks are dropped.
        g_kept.store(CountingAllocator::kMaxStacks, std::memory_order_relaxed);
        return;
    }
    t_inside = true;
    CountingAllocator::Stack& s = g_stacks[slot];
    s.depth = backtrace(s.frames, CountingAllocator::kDepth);
    s.frame = CountingAllocator::frame.load(std::memory_order_relaxed);
    t_inside = false;
}

// Loads the unwinder before anything is counted.
const bool g_unwinderLoaded = [] {
    void* frames[2];
    t_inside = true;
    backtrace(frames, 2);
    t_inside = false;
    return true;
}();

#if defined(CURBSIDE_SANITIZED_HEAP)
// The sanitizer keeps its own malloc, so its hook feeds the same counter.
void onMalloc(const volatile void*, size_t) {
    note();
}
void onFree(const volatile void*) {}
const int g_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif

}  // namespace

void CountingAllocator::start() {
    (void)g_unwinderLoaded;
    // Zeroed before counting is switched on, so no allocation is counted and then wiped.
    allocations.store(0);
    counting.store(true);
}

long CountingAllocator::stop() {
    counting.store(false);
    return allocations.load();
}

int CountingAllocator::stacksKept() {
    // The counter can stand above the limit for a moment, between a thread's step and its
    // correction.
    return std::min(g_kept.load(), kMaxStacks);
}

// The index must be below stacksKept(); the entry is overwritten once stacks are kept again after
// forgetStacks.
const CountingAllocator::Stack& CountingAllocator::stack(int i) {
    return g_stacks[i];
}

void CountingAllocator::forgetStacks() {
    g_kept.store(0);
}

}  // namespace allocdrive

#if !defined(CURBSIDE_SANITIZED_HEAP)
extern "C" void* malloc(size_t n) {
    allocdrive::note();
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t s) {
    allocdrive::note();
    return __libc_calloc(n, s);
}
// Counts as one allocation, even when the block is resized in place.
extern "C" void* realloc(void* p, size_t n) {
    allocdrive::note();
    return __libc_realloc(p, n);
}
extern "C" void* aligned_alloc(size_t align, size_t n) {
    allocdrive::note();
    return __libc_memalign(align, n);
}
extern "C" void* memalign(size_t align, size_t n) {
    allocdrive::note();
    return __libc_memalign(align, n);
}
extern "C" int posix_memalign(void** out, size_t align, size_t n) {
    allocdrive::note();
    void* p = __libc_memalign(align, n);
    // The error is returned, as posix_memalign requires, and `out` is left untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
// Frees are not counted; this passes the block back to the allocator it came from.
extern "C" void free(void* p) {
    __libc_free(p);
}
#endif
