#pragma once
// Searches the move finder knows to fail, by (target, number counts, operator counts): the rules
// answer the same for the same multisets and the first success ends the whole search, so only
// failures are ever asked twice. Internal to the finder.

#include <cstdint>
#include <vector>

#include "rules/MoveFinderPool.h"

namespace move_finder_detail {

// Open-addressing set of searches known to fail. Allocated on the first failure that reaches the
// general search, so boards decided by the quick checks never touch the heap.
class FailureMemo {
public:
    bool contains(Target target, const Pool& pool) const {
        std::uint64_t key;
        if (slots_.empty() || !pack(pool, target, key)) return false;
        for (std::size_t i = slotFor(key, target);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.key == kEmpty) return false;
            if (slot.key == key && slot.target == target) return true;
        }
    }

    void insert(Target target, const Pool& pool) {
        std::uint64_t key;
        if (!pack(pool, target, key)) return;
        if (slots_.empty()) slots_.assign(1024, Slot{});
        if (2 * (used_ + 1) > slots_.size()) grow();
        place(key, target);
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    struct Slot {
        std::uint64_t key = kEmpty;
        Target target = 0;
    };

    // Five bits per count: nine number counts and three operator counts in 60 bits. A pool with
    // more than 31 of one kind cannot come from a board and is simply searched without the memo.
    static bool pack(const Pool& pool, Target target, std::uint64_t& key) {
        if (target < INT32_MIN || target > INT32_MAX) return false;
        key = 0;
        for (int v = 1; v <= 9; ++v) {
            if (pool.numbers.of[v] > 31) return false;
            key = key << 5 | static_cast<std::uint64_t>(pool.numbers.of[v]);
        }
        for (int count : pool.ops) {
            if (count > 31) return false;
            key = key << 5 | static_cast<std::uint64_t>(count);
        }
        return true;
    }

    std::size_t slotFor(std::uint64_t key, Target target) const {
        std::uint64_t h = (key ^ static_cast<std::uint64_t>(target) * 0x9E3779B97F4A7C15u) * 0xBF58476D1CE4E5B9u;
        h ^= h >> 31;
        return static_cast<std::size_t>(h) & (slots_.size() - 1);
    }

    void place(std::uint64_t key, Target target) {
        for (std::size_t i = slotFor(key, target);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.key == kEmpty) {
                slot = Slot{key, target};
                ++used_;
                return;
            }
            if (slot.key == key && slot.target == target) return;
        }
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.key != kEmpty) place(slot.key, slot.target);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace move_finder_detail
