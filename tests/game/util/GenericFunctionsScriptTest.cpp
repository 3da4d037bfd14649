// Time stamps, the time since a stored stamp (with its local-time rule) and the clock texts,
// against a clock the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "game/util/GenericFunctionsScript.h"
#include "game/util/SystemTimeSource.h"

namespace {

class SetClock : public TimeSource {
  public:
    int64_t ticks = 0;
    int64_t offset1970 = 0, offsetNow = 0;  // local minus UTC, seconds
    int64_t UtcTicks() const override { return ticks; }
    int64_t LocalOffsetSeconds(int64_t utcSeconds) const override {
        return utcSeconds < 86400 * 365 ? offset1970 : offsetNow;
    }
    void at(int64_t seconds, int64_t hundredNanos = 0) {
        ticks = seconds * kTicksPerSecond + hundredNanos;
    }
};

class TimeHelpers : public ::testing::Test {
  protected:
    void SetUp() override { GenericFunctionsScript::SetTimeSource(&clock); }
    void TearDown() override { GenericFunctionsScript::SetTimeSource(nullptr); }
    SetClock clock;
};

TEST_F(TimeHelpers, TimeStampRoundsToTheNearestWithHalvesToEven) {
    struct Case {
        int64_t seconds, hundredNanos;
        int64_t inSeconds, inMillis;
    };
    const Case cases[] = {
        {1700000000, 0, 1700000000, 1700000000000},
        {1700000000, 4'999'999, 1700000000, 1700000000500},
        {1700000000, 5'000'000, 1700000000, 1700000000500},  // half: to the even second
        {1700000001, 5'000'000, 1700000002, 1700000001500},
        {1700000000, 5'000'001, 1700000001, 1700000000500},
        {1700000000, 15'000, 1700000000, 1700000000002},  // 1.5 ms: to the even ms
        {1700000000, 25'000, 1700000000, 1700000000002},
        {1700000000, 25'001, 1700000000, 1700000000003},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        clock.at(c.seconds, c.hundredNanos);
        EXPECT_EQ(GenericFunctionsScript::GetTimeStamp(true), c.inSeconds) << c.hundredNanos;
        EXPECT_EQ(GenericFunctionsScript::GetTimeStamp(false), c.inMillis) << c.hundredNanos;
    }
    // Twice within one (rounded) second: the same value.
    clock.at(1700000000, 1'000'000);
    int64_t first = GenericFunctionsScript::GetTimeStamp(true);
    clock.at(1700000000, 4'000'000);
    EXPECT_EQ(GenericFunctionsScript::GetTimeStamp(true), first);
}

TEST_F(TimeHelpers, SecondsSinceAStoredStampAreWholeAndAtLeastOne) {
    clock.at(1700000000, 9'000'000);
    struct Case {
        const char* stamp;
        int expected;
    };
    const Case cases[] = {
        {"1700000000", 1},                               // this very second: never 0
        {"1700000001", 1},                               // in the future
        {"1699999999", 1},                               // 1.9 s: whole seconds
        {"1699999998", 2},       {"1699913600", 86400},  // a day
        {"", 1700000000},                                // empty: since 1970
        {"garbage", 1700000000},                         // unreadable: as empty
        {" 1699999000 ", 1000},  {"+1699999000", 1000},
        {"-100", 1700000100},    {"99999999999999999999", 1},  // far future, no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenericFunctionsScript::DateStringFromNow(c.stamp), c.expected) << c.stamp;
}

TEST_F(TimeHelpers, StampIsReadAgainst1970InLocalTimeWithThatDatesOffset) {
    // A zone whose offset grew by half an hour since 1970 (as Singapore's did): a stamp written
    // now reads as half an hour old.
    clock.offset1970 = 7 * 3600 + 1800;
    clock.offsetNow = 8 * 3600;
    clock.at(1700000000);
    EXPECT_EQ(GenericFunctionsScript::DateStringFromNow("1700000000"), 1800);
    // The other way round the stamp lies in the future: 1.
    std::swap(clock.offset1970, clock.offsetNow);
    EXPECT_EQ(GenericFunctionsScript::DateStringFromNow("1700000000"), 1);
    // Same offset then and now: plain UTC difference.
    clock.offset1970 = clock.offsetNow = -5 * 3600;
    EXPECT_EQ(GenericFunctionsScript::DateStringFromNow("1699996400"), 3600);
}

TEST_F(TimeHelpers, MinutesAndSecondsText) {
    struct Case {
        float t;
        const char* text;
    };
    const Case cases[] = {
        {0, "0:00"},     {5, "0:05"},       {59.99f, "0:59"}, {60, "1:00"},
        {75.9f, "1:15"}, {599.99f, "9:59"}, {600, "9:59"},    {3600, "9:59"},
        {1e30f, "9:59"}, {-3, "0:00"},      {-0.5f, "0:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenericFunctionsScript::ConvertTimeToStringMSS(c.t), c.text) << c.t;
    EXPECT_EQ(GenericFunctionsScript::ConvertTimeToStringMSS(std::nanf("")), "0:00");
}

TEST_F(TimeHelpers, HoursMinutesAndSecondsText) {
    struct Case {
        float t;
        const char* text;
    };
    const Case cases[] = {
        {59, "0 小时 0 分 59 秒 "},      {3725, "1 小时 2 分 05 秒 "},
        {86399, "23 小时 59 分 59 秒 "}, {86400, "24 小时 0 分 00 秒 "},
        {0.9f, "0 小时 0 分 00 秒 "},    {-10, "0 小时 0 分 00 秒 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenericFunctionsScript::ConvertTimeToStringHMSS(c.t), c.text) << c.t;
}

TEST(SystemTimeSource, ReadsTheMachineClockAndTimeZone) {
    SystemTimeSource system;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(system.UtcTicks() / TimeSource::kTicksPerSecond),
                static_cast<double>(now), 2);
    std::tm local{};
    std::time_t t = static_cast<std::time_t>(now);
    localtime_r(&t, &local);
    EXPECT_EQ(system.LocalOffsetSeconds(now), local.tm_gmtoff);
    GenericFunctionsScript::SetTimeSource(nullptr);
    EXPECT_NEAR(static_cast<double>(GenericFunctionsScript::GetTimeStamp(true)),
                static_cast<double>(now), 2);
}

}  // namespace
