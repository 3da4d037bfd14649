#pragma once
// The machine's clock and time zone (with its historical offsets).
#include "game/util/TimeSource.h"

class SystemTimeSource : public TimeSource {
  public:
    int64_t UtcTicks() const override;
    int64_t LocalOffsetSeconds(int64_t utcSeconds) const override;
};
