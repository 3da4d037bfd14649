// Whether this run may open real windows: scripts/test sets CURBSIDE_REAL_WINDOW=1 and DISPLAY to
// its own virtual display; elsewhere the real-window tests skip with this hint.
#pragma once

#include <cstdlib>
#include <string_view>

namespace test {

inline constexpr const char* kRealWindowHint = "set CURBSIDE_REAL_WINDOW=1 with a display";

inline bool realWindowWanted() {
    const char* on = std::getenv("CURBSIDE_REAL_WINDOW");
    return on && std::string_view(on) == "1";
}

}  // namespace test
