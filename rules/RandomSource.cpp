/*
 * Supplies chance as odds scaled from 31-bit draws and as engine seeds, and turns an engine's
 * 32-bit outputs into evenly spread integers within a range.
 */
#include "rules/RandomSource.h"

#include <cassert>
#include <cstdlib>

namespace {

constexpr double kRand48Max = 2147483647.0;  // 2^31 - 1, the largest value lrand48 returns
constexpr std::uint64_t kRand48Mask = (std::uint64_t{1} << 48) - 1;

}  // namespace

double SystemRandomSource::oddsDraw() { return static_cast<double>(lrand48()) / kRand48Max; }

std::uint32_t SystemRandomSource::engineSeed() {
    std::random_device device("default");
    return static_cast<std::uint32_t>(device());
}

SeededRandomSource::SeededRandomSource(std::uint32_t seed)
    : state_(((static_cast<std::uint64_t>(seed) << 16) | 0x330Eu) & kRand48Mask), seeds_(seed) {}

std::int32_t SeededRandomSource::nextRand48() {
    // Unsigned wrap at 2^64 leaves the low 48 bits intact, so masking afterwards still gives the
    // recurrence modulo 2^48.
    state_ = (state_ * 0x5DEECE66Du + 0xBu) & kRand48Mask;
    return static_cast<std::int32_t>(state_ >> 17);
}

double SeededRandomSource::oddsDraw() { return static_cast<double>(nextRand48()) / kRand48Max; }

std::uint32_t SeededRandomSource::engineSeed() { return static_cast<std::uint32_t>(seeds_()); }

int IntegerPicker::pick(int low, int high) {
    assert(low <= high && "IntegerPicker::pick needs low <= high");
    // Widened before subtracting, because high - low can overflow int when the bounds lie far
    // apart.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;  // mt19937 yields 32 bits
    if (range >= kOutputs) return static_cast<int>(static_cast<std::int64_t>(low) + engine_());
    // Largest multiple of range within 2^32: for range 10 it is 4294967290, so the top 6 outputs
    // are redrawn and each remainder stays equally likely.
    const std::uint64_t limit = kOutputs - kOutputs % range;
    std::uint64_t value;
    do {
        value = engine_();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(value % range));
}
