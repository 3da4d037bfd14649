// Free lists of coroutine frames by size class (64-byte steps up to 4 KiB; larger frames go to
// the heap directly). Freed frames are kept for the next routine of their class.
#include <array>
#include <new>

#include "engine/time/Routine.h"

namespace eng {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeFrame {
    FreeFrame* next;
};
std::array<FreeFrame*, kClasses> g_free{};

std::size_t sizeClass(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

}  // namespace

void* allocateRoutineFrame(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    if (FreeFrame* f = g_free[c - 1]) {
        g_free[c - 1] = f->next;
        return f;
    }
    return ::operator new(c* kStep);
}

void freeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = sizeClass(size);
    if (c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_free[c - 1];
    g_free[c - 1] = f;
}

}  // namespace eng
