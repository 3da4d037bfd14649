// Counting replacements of the global allocation functions, shared by the allocation tests.
#include "tests/support/CountingNew.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace testalloc {
// Both counters are constant-initialised, so they are valid even for allocations made by static
// constructors. Counting starts off, which keeps start-up out of the total.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace testalloc

namespace {

// Counts the request before trying it, so a failed allocation is counted too. An align of 0 asks
// for malloc's own alignment.
void* allocate(std::size_t size, std::size_t align = 0) {
    if (testalloc::counting.load(std::memory_order_relaxed))
        testalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure below, while operator new must
    // give a real pointer for size 0.
    if (size == 0) size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at alignment 64
    // become 163 / 64 * 64 = 128.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return allocate(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The nothrow forms must report failure as null, so the bad_alloc from allocate stops here.
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
// Every form of delete can use free, since malloc and aligned_alloc memory are both released by
// it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
