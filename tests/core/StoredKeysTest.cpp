/*
 * Pins down the exact names under which the game stores its values. One table pairs the spelling
 * of each listed constant with its text to find typos and duplicates, and another compares names
 * built from a prefix, a key and numbers with literal results. A changed name would no longer find
 * values saved under the old one.
 */
#include "core/StoredKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace StoredKeys;

namespace {

struct NamedKey {
    const char* identifier;
    const char* stored;
};

// Every stored name is spelled like its constant, so a typo in either shows up as a mismatch.
#define KEY(name) NamedKey{#name, name}
// KEY(PLAY_SOUND_KEY) becomes {"PLAY_SOUND_KEY", PLAY_SOUND_KEY}: the spelling beside the value.
// The list is kept by hand, so a new constant is checked only once it is added here.
const NamedKey kEveryKey[] = {
    KEY(HAS_SEEN_TUTORIAL_KEY),   KEY(PLAY_SOUND_KEY),
    KEY(PLAY_BACKGROUND_MUSIC_KEY), KEY(NIGHT_MODE_KEY), KEY(HIGH_CONTRAST_KEY),
    KEY(LAST_PAGE_KEY),           KEY(APP_VERSION_KEY),
    KEY(CAMPAIGN_PAGE_KEY),       KEY(ENDLESS_PAGE_KEY),
    KEY(TITLE_PAGE_KEY),          KEY(NUM_OF_STARS_KEY),
    KEY(NUM_OF_SILVERS_KEY),      KEY(HIGH_SCORE_KEY),
    KEY(SEQUENCES_KEY_KEY),       KEY(SEQUENCES_VALUE_KEY),
    KEY(CURRENT_SCORE_KEY),       KEY(NUM_OF_SUCCESSES_KEY),
    KEY(GAME_LEVEL_KEY),          KEY(IS_TIMER_RUNNING_KEY),
    KEY(MISSIONS_COMPLETED_PROGRESS_KEY), KEY(HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED),
    KEY(HAS_SEEN_LEVEL_GOALS_FIRST_TIME), KEY(HAS_SEEN_TAP_ME_KEY),
    KEY(HAS_SEEN_EARN_COINS_INFO), KEY(LAST_GOLD_RUSH_DATE_KEY),
    KEY(USER_ITEMS_KEY),          KEY(USER_ITEMS_COUNT_KEY),
    KEY(HAS_DONE_RARE_GACHA_KEY),
};
#undef KEY

}  // namespace

TEST(StoredKeys, EveryNameIsStoredAsSpelledAndNoTwoCollide) {
    std::set<std::string> seen;
    for (const NamedKey& key : kEveryKey) {
        EXPECT_STREQ(key.stored, key.identifier);
        // insert() gives false in second when the name is already in the set, so the later of two
        // equal keys is the one reported.
        EXPECT_TRUE(seen.insert(key.stored).second) << key.stored << " is used twice";
    }
}

TEST(StoredKeys, ModePrefixesKeepEndlessApartFromCampaignAndGoldRush) {
    EXPECT_STREQ(CAMPAIGN_KEY_PREFIX, "");
    EXPECT_STREQ(GOLD_RUSH_KEY_PREFIX, "");
    EXPECT_STREQ(ENDLESS_KEY_PREFIX, "ENDLESS_");
}

TEST(StoredKeys, FullNamesAreBuiltFromPrefixKeyAndNumbers) {
    struct Case {
        std::string built;
        const char* expected;
    };
    // The mission key repeats its first number at the end: 10 and 3 give _10_3_10, and 43 and 13
    // give _43_13_43. The prize key puts an underscore before its number, but the level goals key
    // does not, so 1 gives FIRST_TIME1.
    const Case cases[] = {
        {prefixedKey(ENDLESS_KEY_PREFIX, CURRENT_SCORE_KEY), "ENDLESS_CURRENT_SCORE_KEY"},
        {prefixedKey(CAMPAIGN_KEY_PREFIX, CURRENT_SCORE_KEY), "CURRENT_SCORE_KEY"},
        {prefixedKey(ENDLESS_KEY_PREFIX, SEQUENCES_VALUE_KEY), "ENDLESS_SEQUENCES_VALUE_KEY"},
        {missionProgressKey(CAMPAIGN_KEY_PREFIX, 10, 3), "MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10"},
        {missionProgressKey(ENDLESS_KEY_PREFIX, 10, 3),
         "ENDLESS_MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10"},
        {missionProgressKey(CAMPAIGN_KEY_PREFIX, 0, 1), "MISSIONS_COMPLETED_PROGRESS_KEY_0_1_0"},
        {missionProgressKey(CAMPAIGN_KEY_PREFIX, 43, 13), "MISSIONS_COMPLETED_PROGRESS_KEY_43_13_43"},
        {levelPrizeKey(CAMPAIGN_KEY_PREFIX, 5), "HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_5"},
        {levelPrizeKey(ENDLESS_KEY_PREFIX, 12), "ENDLESS_HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_12"},
        {levelGoalsSeenKey(CAMPAIGN_KEY_PREFIX, 1), "HAS_SEEN_LEVEL_GOALS_FIRST_TIME1"},
        {levelGoalsSeenKey(ENDLESS_KEY_PREFIX, 14), "ENDLESS_HAS_SEEN_LEVEL_GOALS_FIRST_TIME14"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}
