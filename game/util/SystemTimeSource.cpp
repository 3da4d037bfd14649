/*
 * Reads the system clock in 100 ns ticks and asks the C library for the zone's offset at a given
 * instant.
 */
#include "game/util/SystemTimeSource.h"

#include <chrono>
#include <ctime>
#include <ratio>

int64_t SystemTimeSource::UtcTicks() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t SystemTimeSource::LocalOffsetSeconds(int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // An instant that cannot be converted reads as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}
