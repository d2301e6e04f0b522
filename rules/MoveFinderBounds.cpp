#include "rules/MoveFinderBounds.h"

#include <algorithm>
#include <array>
#include <bit>

namespace move_finder_detail {

namespace {

// Bit v set for each value 1..9 held once or more (held) and twice or more (twice).
struct ValueBits {
    unsigned held = 0;
    unsigned twice = 0;
};

ValueBits valueBits(const Counts& n) {
    ValueBits bits;
    for (int v = 1; v <= 9; ++v) {
        bits.held |= unsigned{n.of[v] > 0} << v;
        bits.twice |= unsigned{n.of[v] > 1} << v;
    }
    return bits;
}

// Bits 0..9 mirrored (bit v to bit 9 - v), and for each product up to 81 the factors a whose
// cofactor is a value too.
constexpr auto kMirrored = [] {
    std::array<unsigned short, 1024> table{};
    for (unsigned bits = 0; bits < 1024; ++bits)
        for (unsigned v = 0; v < 10; ++v)
            if (bits >> v & 1u) table[bits] = static_cast<unsigned short>(table[bits] | 1u << (9 - v));
    return table;
}();
constexpr auto kFactorBits = [] {
    std::array<unsigned short, 82> table{};
    for (unsigned a = 1; a <= 9; ++a)
        for (unsigned b = 1; b <= 9; ++b) table[a * b] = static_cast<unsigned short>(table[a * b] | 1u << a);
    return table;
}();

}  // namespace

// Whether some x op y answer for t exists in the pool, whatever the order the rules try them in:
// a quick no for the three-cell checks, which fail on most calls of the deep search. True also
// where it cannot tell (targets no play reaches), so the ordered walk decides.
bool anyPairMakes(Target t, const Pool& pool) {
    const ValueBits bits = valueBits(pool.numbers);
    if (pool.hasOp(kPlus) && t >= 2 && t <= 18) {
        // a + b = t: bit a of `held` against bit t - a of the mirrored set.
        const unsigned mirrored = kMirrored[bits.held];
        unsigned pairs = bits.held & (t >= 9 ? mirrored << (t - 9) : mirrored >> (9 - t));
        if (t % 2 == 0 && !(bits.twice >> (t / 2) & 1u)) pairs &= ~(1u << (t / 2));
        if (pairs != 0) return true;
    }
    if (pool.hasOp(kMinus)) {
        if (t <= 0) return true;
        if (t <= 8 && (bits.held & bits.held >> t) != 0) return true;  // a - b = t
    }
    if (pool.hasOp(kMultiply) && t >= 1 && t <= 81) {
        for (unsigned factors = bits.held & kFactorBits[static_cast<std::size_t>(t)]; factors != 0;
             factors &= factors - 1) {
            const int a = std::countr_zero(factors);
            const int b = static_cast<int>(t) / a;
            if (b == a ? (bits.twice >> a & 1u) : (bits.held >> b & 1u)) return true;
        }
    }
    return false;
}

// The largest value any chain of this pool can reach, read left to right. Without a multiply a
// chain is its first number plus the numbers after its pluses, so at most the sum of the
// (pluses + 1) largest numbers. With one, the value s + 1 grows at most to (s + 1) v for each
// later number v >= 2 after a plus or a multiply, never after a minus, and a later 1 adds to it
// only after a plus; so a chain stays below (2 + the 1s it can add) x the product of the
// (pluses + multiplies + 1) largest numbers >= 2.
Target largestReachable(const Pool& pool) {
    const Counts& n = pool.numbers;
    const bool multiplies = pool.hasOp(kMultiply);
    int left = pool.ops[kPlus] + (multiplies ? pool.ops[kMultiply] : 0) + 1;
    if (!multiplies) {
        Target sum = 0;
        for (int v = 9; v >= 1 && left > 0; --v) {
            const int k = std::min(n.of[v], left);
            sum += Target{v} * k;
            left -= k;
        }
        return sum;
    }
    Target product = 1;
    for (int v = 9; v >= 2 && left > 0; --v) {
        for (int k = std::min(n.of[v], left); k > 0; --k, --left) {
            if (product > (Target{1} << 40)) return product;  // far beyond any target asked for
            product *= v;
        }
    }
    const int ones = std::min({left, n.of[1], pool.ops[kPlus]});
    return (ones + 2) * product - 1;
}

}  // namespace move_finder_detail
