#pragma once
// The gold rush's hour of rest, as plain values: the closing time of the last rush is stored as
// UTC text in the form "2016-05-04 13:07:55" (strftime's "%Y-%m-%d %T"), and the rush can be
// played again 3600 seconds after it. Times are seconds since the epoch in 64 bits, so nothing
// wraps in 2038. Stored text that is not exactly such a time (a damaged store, another version)
// reads as "ready", like an empty one; a closing time in the future (the clock was moved back)
// gives a rest longer than an hour, by the time it lies ahead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GoldRushCooldown {

inline constexpr int kCooldownSeconds = 3600;
// What remainingSeconds returns when the rush can be played.
inline constexpr int kReady = -1;

// The seconds since the epoch of `text` read as a UTC time "YYYY-MM-DD HH:MM:SS" (a four-digit
// year, two digits for every other field, a real calendar day); nullopt for anything else.
std::optional<int64_t> parseClosingTime(std::string_view text);

// `seconds` since the epoch (the fraction dropped) as the UTC text parseClosingTime reads;
// "" when the time has no calendar form.
std::string formatClosingTime(double seconds);

// The whole seconds of rest left at `nowSeconds` after the rush closed at the stored `text`
// (3600 minus the time elapsed, truncated, at most INT_MAX), or kReady when an hour or more has
// passed, or `text` is empty, unreadable, or `nowSeconds` is not a finite time.
int remainingSeconds(std::string_view text, double nowSeconds);

}  // namespace GoldRushCooldown
