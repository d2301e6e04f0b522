#pragma once
// The game's counters (score, turns, gold and silver coins, level number, mission progress) stay
// within 0..kMaxCounter: what a status label can show in nine digits, with room to add to. Values
// read from the store are clamped into that range (a damaged or foreign store may hold anything,
// negatives included), and every addition saturates at the top, so no counter ever overflows.

#include <algorithm>
#include <cstdint>

namespace Counters {

constexpr int kMaxCounter = 999'999'999;

// A stored value brought into 0..kMaxCounter.
constexpr int clamped(int64_t stored) {
    return static_cast<int>(std::clamp<int64_t>(stored, 0, kMaxCounter));
}

// `value` + `amount` (either may be negative), kept within 0..kMaxCounter.
constexpr int added(int value, int64_t amount) { return clamped(int64_t{value} + amount); }

}  // namespace Counters
