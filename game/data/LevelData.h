#pragma once
// One row of the level table: row i describes level i + 1.
#include <cstdint>
#include <string>

struct LevelData {
    int32_t level = 0;      // as written; lookups go by position, never by this
    int32_t taskCount = 0;  // carried
    int32_t time = 0;       // reference time in seconds: level clock and star rating
    int32_t lockStar = 0;   // stars that open the group of consecutive levels sharing this value
    std::string car;        // "的士", "警车", "货车", "救护车" or "消防车"
    int32_t night = 0;      // 1: a night level
    int32_t crossing = 0;   // pedestrian crossings switched on
    int32_t streeLigt = 0;  // traffic lights switched on
};
