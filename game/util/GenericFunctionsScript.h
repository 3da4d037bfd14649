#pragma once
// Time stamps for once-a-day features, the time since a stored stamp, and the two clock texts
// shown to the player.
#include <cstdint>
#include <string>

#include "game/util/TimeSource.h"

class GenericFunctionsScript {
  public:
    // Unix time now: whole seconds (bflag true) or milliseconds (false), rounded to the nearest,
    // halves to the even neighbour.
    static int64_t GetTimeStamp(bool bflag);
    // Whole seconds from a stored stamp (seconds, decimal text) until now, at least 1. The stamp
    // is read against 1970 in local time with the offset of that date, as the stamps were
    // written. An empty or unreadable stamp counts as 0.
    static int DateStringFromNow(const std::string& dt);
    // "m:ss", capped at "9:59"; negative times read as 0.
    static std::string ConvertTimeToStringMSS(float aTime);
    // "h 小时 m 分 ss 秒 " (seconds padded to two digits, minutes not); negative times read as 0.
    static std::string ConvertTimeToStringHMSS(float aTime);

    // The clock the helpers read (null: the system clock). Not owned.
    static void SetTimeSource(const TimeSource* source);
    static const TimeSource& Time();
};
