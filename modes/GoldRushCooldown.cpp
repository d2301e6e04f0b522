/*
 * Converts between a rush's closing time and its stored text, and works out the rest still left.
 * Parsing goes from fixed separators to digits, then to ranges and the length of the month, before
 * the calendar becomes seconds. remainingSeconds builds on the parser and turns its failures into
 * kReady, so damaged text cannot lock the mode.
 */
#include "modes/GoldRushCooldown.h"

#include <climits>
#include <cmath>
#include <ctime>

#include "core/MediaUtilities.h"

namespace GoldRushCooldown {
namespace {

// The unsigned decimal of exactly `digits` characters at `at`, or -1.
int fixedDigits(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return -1;
    int value = 0;
    for (size_t k = at; k < at + digits; ++k) {
        const char c = text[k];
        // A sign or a space fails here too, so "-1" or " 7" is no number.
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<int64_t> parseClosingTime(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS": 19 characters, separators at fixed places.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const int year = fixedDigits(text, 0, 4);
    const int month = fixedDigits(text, 5, 2);
    const int day = fixedDigits(text, 8, 2);
    const int hour = fixedDigits(text, 11, 2);
    const int minute = fixedDigits(text, 14, 2);
    const int second = fixedDigits(text, 17, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60) {
        return std::nullopt;
    }
    // The month must have passed its range check by now, because it indexes the day table.
    // 2016-02-29 passes; 2015-02-29 does not.
    if (day > daysInMonth(year, month)) return std::nullopt;
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    return MediaUtilities::utcSeconds(calendar);
}

std::string formatClosingTime(double seconds) {
    if (!std::isfinite(seconds)) return "";
    // floor, unlike a plain cast, also goes to the earlier second before the epoch: -0.5 becomes
    // -1, not 0.
    const std::time_t whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm calendar{};
    if (!gmtime_r(&whole, &calendar)) return "";
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %T", &calendar);
    return std::string(text, length);
}

int remainingSeconds(std::string_view text, double nowSeconds) {
    if (text.empty() || !std::isfinite(nowSeconds)) return kReady;
    const std::optional<int64_t> closed = parseClosingTime(text);
    if (!closed) return kReady;
    const double elapsed = nowSeconds - static_cast<double>(*closed);
    if (elapsed >= kCooldownSeconds) return kReady;
    // After 3599.5 seconds 0.5 is left, which truncates to 0. That still counts as resting, since
    // only kReady means the rush can be played.
    const double left = std::trunc(kCooldownSeconds - elapsed);
    return left >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(left);
}

}  // namespace GoldRushCooldown
