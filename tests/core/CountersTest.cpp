/*
 * Checks that counters stay between 0 and kMaxCounter, both when a value is clamped alone and when
 * an amount is added to it.
 */
#include "core/Counters.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Counters, StoredValuesAreClampedAndAdditionsSaturateAtTheLimits) {
    using Counters::kMaxCounter;
    struct Case {
        const char* what;
        int value;
        // Wider than int, like the sum it goes into: INT_MAX plus INT_MAX is 4294967294.
        int64_t amount;
        int expected;
    };
    const Case cases[] = {
        {"an ordinary turn", 41, 1, 42},
        {"one below the top", kMaxCounter - 1, 1, kMaxCounter},
        {"at the top", kMaxCounter, 1, kMaxCounter},
        {"a level reward at the top", kMaxCounter - 3, 10, kMaxCounter},
        {"the largest int added to the largest int", INT_MAX, INT_MAX, kMaxCounter},
        {"a stored INT_MAX before any addition", INT_MAX, 0, kMaxCounter},
        {"a payment larger than the balance", 3, -5, 0},
        {"the smallest int paid from 0", 0, INT_MIN, 0},
        {"a stored negative", -7, 0, 0},
        {"a stored INT_MIN plus one", INT_MIN, 1, 0},
    };
    // INT_MIN plus 1 must give 0, not 1, so the limits apply to the sum.
    for (const Case& c : cases) EXPECT_EQ(Counters::added(c.value, c.amount), c.expected) << c.what;
    EXPECT_EQ(Counters::clamped(int64_t{INT_MAX} + 1), kMaxCounter);
    EXPECT_EQ(Counters::clamped(-1), 0);
    EXPECT_EQ(Counters::clamped(37), 37);
}
