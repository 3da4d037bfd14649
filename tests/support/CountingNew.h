#pragma once
// Replaces the global operator new and delete of the test program that compiles
// tests/support/CountingNew.cpp, and counts every allocation made while `counting` is on.
#include <atomic>

namespace testalloc {
extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
}  // namespace testalloc
