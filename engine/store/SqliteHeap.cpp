#include "engine/store/SqliteHeap.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace eng {
namespace {

// Every block starts with its header; SQLite gets the bytes after it (16-byte aligned).
struct Header {
    uint32_t sizeClass;  // kSystem: taken from the system heap
    uint32_t unused;
    uint64_t bytes;  // what the block can hold
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

constexpr uint32_t kSystem = ~uint32_t{0};
constexpr std::size_t kLargest = std::size_t{256} << 10;  // bigger blocks are the system's

// Class sizes: 16-byte steps to 256 bytes, then four steps to each doubling, up to kLargest.
constexpr std::size_t kClassCount = 16 + 4 * 10;
constexpr std::array<std::size_t, kClassCount> makeClasses() {
    std::array<std::size_t, kClassCount> c{};
    std::size_t i = 0;
    for (std::size_t s = 16; s <= 256; s += 16) c[i++] = s;
    for (std::size_t base = 256; i < kClassCount; base *= 2)
        for (std::size_t q = 1; q <= 4; ++q) c[i++] = base + base * q / 4;
    return c;
}
constexpr std::array<std::size_t, kClassCount> kClasses = makeClasses();
static_assert(kClasses.back() == kLargest);

uint32_t classOf(std::size_t bytes) {
    if (bytes <= 256) return static_cast<uint32_t>(bytes <= 16 ? 0 : (bytes + 15) / 16 - 1);
    std::size_t lo = 16, hi = kClassCount - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (kClasses[mid] >= bytes)
            hi = mid;
        else
            lo = mid + 1;
    }
    return static_cast<uint32_t>(lo);
}

struct Heap {
    std::mutex lock;  // SQLite may run on a loading thread as well as the main one
    std::array<FreeBlock*, kClassCount> free{};
    char* arena = nullptr;
    std::size_t arenaUsed = 0;
    std::size_t inUse = 0, highWater = 0, spills = 0;
    bool installed = false;
};

Heap& heap() {
    static Heap h;
    return h;
}

void* payload(Header* h) {
    return h + 1;
}

Header* headerOf(void* p) {
    return static_cast<Header*>(p) - 1;
}

Header* systemBlock(std::size_t bytes, uint32_t sizeClass, Heap& h) {
    auto* b = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!b) return nullptr;
    ++h.spills;
    b->sizeClass = sizeClass;
    b->bytes = bytes;
    return b;
}

void* allocate(int n) {
    if (n <= 0) return nullptr;
    const std::size_t want = static_cast<std::size_t>(n);
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    Header* b = nullptr;
    if (want > kLargest) {
        b = systemBlock(want, kSystem, h);
    } else {
        const uint32_t c = classOf(want);
        if (FreeBlock* f = h.free[c]) {
            h.free[c] = f->next;
            b = headerOf(f);
        } else {
            const std::size_t whole = sizeof(Header) + kClasses[c];
            if (h.arena && h.arenaUsed + whole <= SqliteHeap::kArenaBytes) {
                b = reinterpret_cast<Header*>(h.arena + h.arenaUsed);
                h.arenaUsed += whole;
                b->sizeClass = c;
                b->bytes = kClasses[c];
            } else {
                // Kept on its class's list when freed, like an arena block.
                b = systemBlock(kClasses[c], c, h);
            }
        }
    }
    if (!b) return nullptr;
    h.inUse += b->bytes;
    if (h.inUse > h.highWater) h.highWater = h.inUse;
    return payload(b);
}

void release(void* p) {
    if (!p) return;
    Heap& h = heap();
    Header* b = headerOf(p);
    std::lock_guard<std::mutex> guard(h.lock);
    h.inUse -= b->bytes;
    if (b->sizeClass == kSystem) {
        std::free(b);
        return;
    }
    // The link lives where SQLite's bytes were; the header stays as it is.
    auto* f = static_cast<FreeBlock*>(p);
    f->next = h.free[b->sizeClass];
    h.free[b->sizeClass] = f;
}

int blockSize(void* p) {
    return p ? static_cast<int>(headerOf(p)->bytes) : 0;
}

void* resize(void* p, int n) {
    if (!p) return allocate(n);
    if (n <= 0) {
        release(p);
        return nullptr;
    }
    const std::size_t have = headerOf(p)->bytes;
    if (static_cast<std::size_t>(n) <= have) return p;
    void* q = allocate(n);
    if (!q) return nullptr;
    std::memcpy(q, p, have);
    release(p);
    return q;
}

int roundUp(int n) {
    if (n <= 0) return 0;
    const std::size_t want = static_cast<std::size_t>(n);
    return want > kLargest ? n : static_cast<int>(kClasses[classOf(want)]);
}

int init(void*) {
    return SQLITE_OK;
}

void shutdown(void*) {}

}  // namespace

bool SqliteHeap::install() {
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    if (h.installed) return true;
    static const sqlite3_mem_methods methods = {allocate, release, resize,   blockSize,
                                                roundUp,  init,    shutdown, nullptr};
    // Only possible before SQLite initialises; the store then simply runs on SQLite's own.
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) return false;
    // The arena is only address space until SQLite touches it.
    h.arena = static_cast<char*>(std::malloc(kArenaBytes));
    h.installed = true;
    return true;
}

bool SqliteHeap::installed() {
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.installed;
}

std::size_t SqliteHeap::inUse() {
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.inUse;
}

std::size_t SqliteHeap::highWater() {
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.highWater;
}

std::size_t SqliteHeap::spills() {
    Heap& h = heap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.spills;
}

}  // namespace eng
