#pragma once
// Where the time helpers read the time: the system clock in the game, a set clock in tests.
#include <cstdint>

class TimeSource {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;  // ticks of 100 ns

    virtual ~TimeSource() = default;
    // Current UTC time in ticks since 1970-01-01 00:00 UTC.
    virtual int64_t UtcTicks() const = 0;
    // Local time minus UTC, in seconds, at the given UTC instant (seconds since 1970).
    virtual int64_t LocalOffsetSeconds(int64_t utcSeconds) const = 0;
};
