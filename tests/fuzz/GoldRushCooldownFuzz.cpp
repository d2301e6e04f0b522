// Feeds arbitrary bytes as the gold rush's stored closing time. A time read from the text must
// read back the same once written again (so a damaged store never passes for another time), a
// rush that closed a second ago rests 3599 s more, and any readable closing time is "ready"
// after the last four-digit year; text that reads as no time is "ready" at any moment.

#include "modes/GoldRushCooldown.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> closed = GoldRushCooldown::parseClosingTime(text);
    // A fixed "now" well after every four-digit year, so any readable closing time is past.
    const double farFuture = 253402300800.0 + 7200.0;  // 10000-01-01 plus two hours
    const int left = GoldRushCooldown::remainingSeconds(text, farFuture);
    if (left != GoldRushCooldown::kReady) std::abort();
    if (!closed) {
        if (GoldRushCooldown::remainingSeconds(text, 0.0) != GoldRushCooldown::kReady) std::abort();
        return 0;
    }
    // Years before 1000 are written with fewer than four digits, which the reader refuses; no
    // clock the game runs under is there, so the round trip is asked of four-digit years only.
    constexpr int64_t kYear1000 = -30610224000;
    if (*closed >= kYear1000 &&
        GoldRushCooldown::parseClosingTime(GoldRushCooldown::formatClosingTime(double(*closed))) != closed) {
        std::abort();
    }
    const int justAfter = GoldRushCooldown::remainingSeconds(text, double(*closed) + 1.0);
    if (justAfter != GoldRushCooldown::kCooldownSeconds - 1) std::abort();
    return 0;
}
