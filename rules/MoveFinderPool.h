#pragma once
// The move finder's working pool: how many of each value 1..9 and of each operator kind are
// left, instead of copied lists and maps. Internal to the finder (rules/MoveFinder.cpp and its
// helpers); the rest of the game speaks through rules/MoveFinder.h.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/QuontaNode.h"

namespace move_finder_detail {

using Target = std::int64_t;
using Path = std::vector<QuontaNode>;

constexpr int kPlus = 0, kMultiply = 1, kMinus = 2;  // ascending kind order
constexpr Op kOpOfIndex[3] = {OpPlus, OpMultiply, OpMinus};

struct Counts {
    std::array<int, 10> of{};  // index = value 1..9; index 0 unused
    int total = 0;

    int count(Target value) const { return value >= 1 && value <= 9 ? of[static_cast<int>(value)] : 0; }
    // Whether value is held by an entry other than one copy of `used`.
    bool heldBesides(Target value, int used) const { return count(value) - (value == used ? 1 : 0) > 0; }
    void takeOne(int value) {
        if (of[value] > 0) --of[value], --total;
    }
    int smallest() const {
        for (int v = 1; v <= 9; ++v)
            if (of[v] > 0) return v;
        return 0;
    }
    int largest() const {
        for (int v = 9; v >= 1; --v)
            if (of[v] > 0) return v;
        return 0;
    }
};

struct Pool {
    Counts numbers;
    std::array<int, 3> ops{};
    int opTotal = 0;

    bool hasOp(int kind) const { return ops[kind] > 0; }
    bool onlyOp(int kind) const { return ops[kind] == opTotal; }
    void takeOp(int kind) {
        if (ops[kind] > 0) --ops[kind], --opTotal;
    }
};

}  // namespace move_finder_detail
