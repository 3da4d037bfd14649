#pragma once
// Counts the heap allocations of the whole process (every thread) while `counting` is on, and
// keeps the call stacks of the first ones when asked. A program counts with it by linking
// CountingAllocator.cpp: it replaces malloc and its family, or, in a sanitizer build (whose
// allocator cannot be replaced), hooks the sanitizer's allocator. operator new, the C libraries
// (SQLite, SDL, Box2D) and other threads all end there.
#include <atomic>
#include <cstddef>

namespace allocdrive {

struct CountingAllocator {
    static constexpr int kDepth = 24;         // return addresses kept per allocation
    static constexpr int kMaxStacks = 32768;  // allocations whose stacks are kept

    struct Stack {
        void* frames[kDepth];
        int depth;
        long frame;  // the value of `frame` when it was made
    };

    static std::atomic<bool> counting;
    static std::atomic<long> allocations;
    // Keeps the stacks of the allocations counted, up to kMaxStacks (off unless set).
    static std::atomic<bool> keepStacks;
    // Any number the caller wants the kept stacks marked with (the frame being played).
    static std::atomic<long> frame;

    // Starts counting from 0.
    static void start();
    // Stops counting; the allocations counted since start().
    static long stop();

    static int stacksKept();
    static const Stack& stack(int i);
    static void forgetStacks();
};

}  // namespace allocdrive
