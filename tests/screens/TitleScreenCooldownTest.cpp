/*
 * Pins the cooldown wording: seconds are cut down to whole minutes, anything below 60, negatives
 * included, gets one fixed phrase, and from 3600 up the hours come first with the leftover
 * minutes, so 7260 reads "2 hours and 1 minutes".
 */
#include "screens/TitleScreenCooldown.h"

#include <gtest/gtest.h>

TEST(TitleScreenCooldown, SaysHowLongTheGoldRushStillCoolsDown) {
    const struct {
        long long seconds;
        const char* time;
    } cases[] = {
        {0, "less than a minute"},
        {59, "less than a minute"},
        {60, "1 minutes"},  // the one plural form the texts have
        {125, "2 minutes"},
        {3599, "59 minutes"},
        {3600, "1 hours and 0 minutes"},
        {7260, "2 hours and 1 minutes"},
        {-5, "less than a minute"},
        {10LL * 3600 * 24 * 365, "87600 hours and 0 minutes"},  // a clock set back years
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleScreenCooldown::timeText(c.seconds), c.time) << c.seconds;
    }
    EXPECT_EQ(TitleScreenCooldown::message(125), "Gold rush will be ready in 2 minutes");
}
