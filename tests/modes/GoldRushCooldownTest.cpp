// The gold rush's hour of rest, from the stored closing time and a given "now".

#include "modes/GoldRushCooldown.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "modes/WallClock.h"

namespace {

using GoldRushCooldown::formatClosingTime;
using GoldRushCooldown::kReady;
using GoldRushCooldown::parseClosingTime;
using GoldRushCooldown::remainingSeconds;

// 2016-05-04 13:07:55 UTC.
constexpr int64_t kClosed = 1462367275;

TEST(GoldRushCooldown, ReadsTheStoredTextAsUtcSecondsIn64Bits) {
    EXPECT_EQ(parseClosingTime("2016-05-04 13:07:55"), kClosed);
    EXPECT_EQ(parseClosingTime("1970-01-01 00:00:00"), 0);
    EXPECT_EQ(parseClosingTime("2024-02-29 23:59:59"), 1709251199);  // a leap day
    // Past the 32-bit end of 2038-01-19 03:14:07.
    EXPECT_EQ(parseClosingTime("2038-01-19 03:14:08"), int64_t{INT32_MAX} + 1);
    EXPECT_EQ(parseClosingTime("2100-01-01 00:00:00"), 4102444800);
}

TEST(GoldRushCooldown, RefusesTextThatIsNotExactlyAStoredTime) {
    const char* damaged[] = {
        "",
        "garbage",
        "2016-05-04",                 // no time of day
        "2016-05-04 13:07",           // no seconds
        "2016-05-04 13:07:55 ",       // trailing space
        " 2016-05-04 13:07:55",       // leading space
        "2016-05-04T13:07:55",        // another separator
        "2016-5-04 13:07:55",         // a field short of digits
        "2016-05-04 13:07:5x",
        "-016-05-04 13:07:55",
        "2016-13-04 13:07:55",        // month 13
        "2016-00-04 13:07:55",
        "2016-02-30 13:07:55",        // no such day
        "2015-02-29 13:07:55",        // not a leap year
        "2016-05-00 13:07:55",
        "2016-05-04 24:00:00",
        "2016-05-04 13:60:00",
        "2016-05-04 13:07:61",
        "20160-05-04 13:07:55",
    };
    for (const char* text : damaged) EXPECT_EQ(parseClosingTime(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(parseClosingTime(std::string_view("2016-05-04 13:07:55\0", 20)), std::nullopt);
}

TEST(GoldRushCooldown, WritesTheTimeAsItIsReadBack) {
    EXPECT_EQ(formatClosingTime(double(kClosed)), "2016-05-04 13:07:55");
    EXPECT_EQ(formatClosingTime(kClosed + 0.999), "2016-05-04 13:07:55");  // the fraction is dropped
    EXPECT_EQ(formatClosingTime(0), "1970-01-01 00:00:00");
    EXPECT_EQ(formatClosingTime(4102444800.0), "2100-01-01 00:00:00");
    EXPECT_EQ(parseClosingTime(formatClosingTime(1766590000.25)), 1766590000);
    EXPECT_EQ(formatClosingTime(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(GoldRushCooldown, RestsAnHourFromTheClosingTime) {
    const std::string closed = "2016-05-04 13:07:55";
    struct Case {
        const char* what;
        double secondsAfter;  // now, from the closing time
        int remaining;
    };
    const Case cases[] = {
        {"just closed", 0, 3600},
        {"half a second later (truncated)", 0.5, 3599},
        {"59 minutes later", 59 * 60, 60},
        {"59 minutes and a half second later", 59 * 60 + 0.5, 59},
        {"one second short of the hour", 3599, 1},
        {"the last fraction of the hour", 3599.75, 0},
        {"60 minutes later", 3600, kReady},
        {"a day later", 86400, kReady},
        {"a minute before it (the clock moved back)", -60, 3660},
        {"a day before it", -86400, 90000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remainingSeconds(closed, double(kClosed) + c.secondsAfter), c.remaining) << c.what;
    }
}

TEST(GoldRushCooldown, ReadsEveryUnusableStoreOrClockAsReady) {
    const double now = double(kClosed) + 10;
    EXPECT_EQ(remainingSeconds("", now), kReady);
    EXPECT_EQ(remainingSeconds("yesterday", now), kReady);
    EXPECT_EQ(remainingSeconds("2016-02-30 13:07:55", now), kReady);
    EXPECT_EQ(remainingSeconds("2016-05-04 13:07:55", std::numeric_limits<double>::quiet_NaN()), kReady);
    EXPECT_EQ(remainingSeconds("2016-05-04 13:07:55", std::numeric_limits<double>::infinity()), kReady);
}

TEST(GoldRushCooldown, AClosingTimeFarAheadGivesTheLongestRestAnIntHolds) {
    // 9999 lies about 2.5e11 seconds ahead of 2016, far past what an int can hold.
    EXPECT_EQ(remainingSeconds("9999-12-31 23:59:59", double(kClosed)), INT_MAX);
    // Before the epoch is long enough ago.
    EXPECT_EQ(remainingSeconds("1900-01-01 00:00:00", double(kClosed)), kReady);
}

TEST(WallClock, TellsTheTimeItIsGivenUntilTheSystemClockIsBack) {
    WallClock::set([] { return 1234.5; });
    EXPECT_EQ(WallClock::now(), 1234.5);
    WallClock::set(nullptr);
    EXPECT_GT(WallClock::now(), 1.7e9);  // the system clock: after November 2023
}

}  // namespace
