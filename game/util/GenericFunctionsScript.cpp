/*
 * Turns clock ticks into timestamps, elapsed seconds and display strings. All clock reads go
 * through Time(), which returns the source given to SetTimeSource or, without one, the system
 * clock. Bad input gives a fallback value instead of an error.
 */
#include "game/util/GenericFunctionsScript.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "game/util/SystemTimeSource.h"

namespace {

// Not owned: a source must outlive its use here, and null selects the system clock.
const TimeSource* g_source = nullptr;

// value / divisor rounded to the nearest whole number, halves to the even one.
int64_t divideRoundHalfEven(int64_t value, int64_t divisor) {
    // Division truncates toward zero, so a negative remainder is moved to the floor first. For -7
    // / 2, q = -3 and r = -1 become -4 and 1, a tie that stays at the even -4; 7 / 2 goes from 3
    // up to 4.
    int64_t q = value / divisor, r = value % divisor;
    if (r < 0) {
        --q;
        r += divisor;
    }
    if (2 * r > divisor || (2 * r == divisor && (q & 1) != 0)) ++q;
    return q;
}

// Whole seconds of a stored stamp: optional sign and digits, surrounding spaces allowed.
int64_t parseStamp(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // from_chars accepts a minus sign but no plus.
    if (*first == '+') ++first;
    // Kept within what fits in ticks; no real stamp comes near.
    constexpr int64_t kLimit = INT64_MAX / TimeSource::kTicksPerSecond / 4;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(first, last, v);
    // Trailing characters void the whole stamp: "12x" gives 0. An overflowing number still
    // consumes its digits, so it passes on to the limit below.
    if (p != last) return 0;
    if (ec == std::errc::result_out_of_range) return *first == '-' ? -kLimit : kLimit;
    if (ec != std::errc()) return 0;
    return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v);
}

}  // namespace

void GenericFunctionsScript::SetTimeSource(const TimeSource* source) {
    g_source = source;
}

const TimeSource& GenericFunctionsScript::Time() {
    static const SystemTimeSource system;
    return g_source ? *g_source : system;
}

int64_t GenericFunctionsScript::GetTimeStamp(bool bflag) {
    const int64_t ticks = Time().UtcTicks();
    // True gives seconds, false milliseconds.
    return divideRoundHalfEven(
        ticks, bflag ? TimeSource::kTicksPerSecond : TimeSource::kTicksPerSecond / 1000);
}

int GenericFunctionsScript::DateStringFromNow(const std::string& dt) {
    const TimeSource& time = Time();
    constexpr int64_t k = TimeSource::kTicksPerSecond;
    const int64_t nowUtc = time.UtcTicks();
    const int64_t nowLocal = nowUtc + time.LocalOffsetSeconds(nowUtc / k) * k;
    // Uses the offset at second 0, while now uses the current one, so a zone offset 3600 s larger
    // now adds 3600 to the result.
    const int64_t stampLocal = (time.LocalOffsetSeconds(0) + parseStamp(dt)) * k;
    const int64_t elapsed = nowLocal - stampLocal;
    // The result is never below 1, even for a stamp in the future.
    if (elapsed < k) return 1;
    const int64_t seconds = elapsed / k;
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

std::string GenericFunctionsScript::ConvertTimeToStringMSS(float aTime) {
    if (!(aTime >= 0)) aTime = 0;  // negative or not a number
    // Capped so that minutes stay one digit; 125.7 gives "2:05".
    if (aTime >= 600) return "9:59";
    const int t = static_cast<int>(std::floor(aTime));
    const int minutes = t / 60;
    const int seconds = t - 60 * minutes;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

std::string GenericFunctionsScript::ConvertTimeToStringHMSS(float aTime) {
    if (!(aTime >= 0)) aTime = 0;
    constexpr double kMax = 9.0e15;  // beyond any clock; keeps the conversion defined
    const long long t =
        static_cast<long long>(std::floor(std::min(static_cast<double>(aTime), kMax)));
    // Hours are not capped: 3725 s gives 1, 2 and 05.
    char text[64];
    std::snprintf(text, sizeof text, "%lld 小时 %lld 分 %02lld 秒 ", t / 3600, (t / 60) % 60,
                  t % 60);
    return text;
}
