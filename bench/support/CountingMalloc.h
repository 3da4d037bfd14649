#pragma once
// Replaces malloc, calloc, realloc and free of the benchmark program that compiles
// bench/support/CountingMalloc.cpp, and counts every allocation made while `counting` is on
// (operator new and Box2D's allocations end there too).
#include <atomic>

namespace benchalloc {
extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
}  // namespace benchalloc
