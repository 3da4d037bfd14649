// The heap made resident while a scene is built is what the next frame's objects land on: making
// them then touches (almost) no fresh page.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "engine/core/HeapReserve.h"

namespace {

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

constexpr size_t kObject = 200;

// Pages first touched while `bytes` of small objects are made (and written, as objects are).
// The list of them is made (and touched) beforehand.
[[maybe_unused]] long faultsMaking(size_t bytes, std::vector<void*>& made) {
    const size_t from = made.size();
    made.resize(from + bytes / kObject, nullptr);
    const long before = minorFaults();
    for (size_t i = from; i < made.size(); ++i) {
        auto* p = static_cast<char*>(std::malloc(kObject));
        p[0] = 1;
        p[kObject - 1] = 1;
        made[i] = p;
    }
    return minorFaults() - before;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHeap = true;
#else
constexpr bool kSanitizerHeap = false;
#endif

TEST(HeapReserve, ObjectsMadeAfterItTouchNoFreshPages) {
    if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
    constexpr size_t kBytes = 3u << 20;
    std::vector<void*> made;
    made.reserve(3 * kBytes / kObject);
    constexpr long kPages = kBytes / 4096;
    // Without a reserve the heap grows under the objects (once whatever earlier tests left
    // free is used up): a fault every page or so.
    const long unprepared = faultsMaking(kBytes, made);
    eng::HeapReserve::prepare(kBytes + (256u << 10));
    // As many objects again land on pages the reserve touched.
    const long prepared = faultsMaking(kBytes, made);
    EXPECT_LT(prepared, kPages / 20) << "without a reserve: " << unprepared << " of " << kPages;
    // A second reserve lets go of the first one's held block; it still serves.
    eng::HeapReserve::prepare(1u << 20);
    EXPECT_LT(faultsMaking(768u << 10, made), 40);
    for (void* p : made) std::free(p);
}

}  // namespace
