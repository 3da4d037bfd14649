// Counting replacements of the C allocation functions, shared by the step benchmarks.
#include "bench/support/CountingMalloc.h"

#include <cstddef>

// Defining malloc and its relatives here routes the program's calls through a counter and on to
// glibc's own __libc_ functions. Nothing on this path may allocate, or it would call itself
// without end.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

namespace benchalloc {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace benchalloc

namespace {
inline void countOne() {
    // Relaxed order is enough, since the counter publishes no other data.
    if (benchalloc::counting.load(std::memory_order_relaxed))
        benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" void* malloc(size_t n) {
    countOne();
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t s) {
    countOne();
    return __libc_calloc(n, s);
}
extern "C" void* realloc(void* p, size_t n) {
    countOne();
    return __libc_realloc(p, n);
}
extern "C" void free(void* p) {
    __libc_free(p);
}
