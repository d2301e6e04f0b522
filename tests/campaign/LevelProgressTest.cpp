/*
 * Checks what the campaign leaves in the settings store: mission progress, the current level,
 * rewards already paid and goals already shown. Each test writes raw keys or calls LevelProgress,
 * often closes and reopens the store through relaunch(), and then reads back what survived. The
 * keys are spelled out as literals in many places, so a change to the stored format fails here
 * even if the code agrees with itself. The string passed after the store is a key prefix that
 * keeps one mode's values apart from another's.
 */
#include "campaign/LevelProgress.h"

#include "core/Counters.h"

#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "tests/campaign/LevelFixtures.h"
#include "tests/support/TempFolder.h"

namespace {

using campaign_test::completedLevel;


// A store file of its own for each test, opened again to stand for a relaunch.
class StoredCampaign : public ::testing::Test {
protected:
    // The opening is left to relaunch() because ASSERT_TRUE returns from its function and so
    // cannot be used in a constructor. On this first call there is no store to close yet.
    StoredCampaign() {
        relaunch();
    }
    // Closes the store while its folder still exists. The member order gives the same result, as
    // store_ is declared after folder_ and is destroyed before it.
    ~StoredCampaign() override { store_.reset(); }
    // Closes the store and opens it again from its file, as the next process would.
    void relaunch() {
        // The old store has to go first; otherwise two stores would be open on the same folder at
        // once.
        store_.reset();
        store_ = std::make_unique<engine::SettingsStore>();
        ASSERT_TRUE(store_->open(folder_.string()));
    }
    engine::SettingsStore& store() { return *store_; }

private:
    // Lives through every relaunch of a test, which is what lets the reopened store find the
    // earlier values.
    quonta::test::TempFolder folder_{"campaign"};
    std::unique_ptr<engine::SettingsStore> store_;
};


// The numbers are mission, level and mission again. Level 12 has the same mission under 43_12_43,
// so progress on the 60-streak there does not count as the end of the campaign.
constexpr char kLastMissionKey[] = "MISSIONS_COMPLETED_PROGRESS_KEY_43_13_43";

}  // namespace

// The stored value is a running count, so it must be compared with the target of 60; testing for
// nonzero would end the campaign after one good turn.
TEST_F(StoredCampaign, HasCompletedAllLevelsOnlyWhenTheLastLevelsStreakReachedItsTarget) {
    const struct {
        const char* what;
        bool asFloat;
        float value;
        bool done;
    } cases[] = {
        {"one good turn of the 60-streak, as the saved game writes it", false, 1, false},
        {"59 of 60", false, 59, false},
        {"60 of 60 written as an int", false, 60, true},
        {"60 of 60 written as a float", true, 60.f, true},
        {"cleared to 0.0", true, 0.f, false},
    };
    EXPECT_FALSE(LevelProgress::hasCompletedAllLevels(store(), "")) << "nothing stored";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All the cases write the same key, so each one replaces the last, also when the stored
        // type changes between int and float.
        if (c.asFloat) store().setFloat(kLastMissionKey, c.value);
        else store().setInt(kLastMissionKey, static_cast<int>(c.value));
        EXPECT_EQ(LevelProgress::hasCompletedAllLevels(store(), ""), c.done);
    }
    // Endless mode's keys carry its prefix and say nothing of the campaign.
    store().setInt(kLastMissionKey, 0);
    // The same key behind a prefix: 60 here completes the prefixed mode, while the bare key still
    // holds 0.
    store().setInt(std::string("ENDLESS_") + kLastMissionKey, 60);
    EXPECT_FALSE(LevelProgress::hasCompletedAllLevels(store(), ""));
    EXPECT_TRUE(LevelProgress::hasCompletedAllLevels(store(), "ENDLESS_"));
}

TEST_F(StoredCampaign, ClearAllLevelsProgressStartsAgainFromLevelOneAndKeepsTheRewardsPaid) {
    store().setInt("MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10", 1);
    store().setInt("MISSIONS_COMPLETED_PROGRESS_KEY_29_7_29", 1);
    store().setInt(kLastMissionKey, 60);
    // 14 is one past the last level, the state of a player who has finished the campaign.
    store().setInt("GAME_LEVEL_KEY", 14);
    store().setInt("CURRENT_SCORE_KEY", 900);
    store().setInt("NUM_OF_SUCCESSES_KEY", 12);
    store().setBlob("SEQUENCES_KEY_KEY", std::vector<std::uint8_t>{1, 2, 3, 4});
    store().setBlob("SEQUENCES_VALUE_KEY", std::vector<std::uint8_t>{5, 6});
    store().setBool("HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_3", true);
    store().setInt("ENDLESS_MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10", 1);

    ASSERT_TRUE(LevelProgress::clearAllLevelsProgress(store(), ""));
    // Reopening makes the checks below read what reached the file, not what the old store held in
    // memory.
    relaunch();

    // Covers every mission of the campaign, though only three were stored above. The fallback is
    // -1, so reading 0 proves that a zero was written for the others as well.
    for (int level = 1; level <= 13; ++level) {
        for (MissionIdentifier mission : GameLevel::missionsOfLevel(level)) {
            const std::string key = StoredKeys::missionProgressKey("", mission, level);
            SCOPED_TRACE(key);
            // Written as floats, read back through either getter.
            EXPECT_EQ(store().getFloat(key, -1.f), 0.f);
            EXPECT_EQ(store().getInt(key, -1), 0);
        }
    }
    EXPECT_FALSE(LevelProgress::hasCompletedAllLevels(store(), ""));
    EXPECT_EQ(store().getInt("GAME_LEVEL_KEY", -1), 0);
    EXPECT_EQ(store().getInt("CURRENT_SCORE_KEY", -1), 0);
    EXPECT_EQ(store().getInt("NUM_OF_SUCCESSES_KEY", -1), 0);
    EXPECT_FALSE(store().getBlob("SEQUENCES_KEY_KEY").has_value());
    EXPECT_FALSE(store().getBlob("SEQUENCES_VALUE_KEY").has_value());
    // The reward flag outlives the reset, so replaying level 3 cannot pay again, and keys with
    // another prefix are left alone.
    EXPECT_TRUE(store().getBool("HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_3", false));
    EXPECT_EQ(store().getInt("ENDLESS_MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10", 0), 1);
}

// Level 12 holds a finished score goal and a streak at 37. The reset drops the streak to 0, keeps
// the score goal at 1 and stores 12 as the current level.
TEST_F(StoredCampaign, ResetGameLevelProgressForgetsOnlyTheRunningStreaks) {
    store().setInt("MISSIONS_COMPLETED_PROGRESS_KEY_42_12_42", 1);
    store().setInt("MISSIONS_COMPLETED_PROGRESS_KEY_43_12_43", 37);
    ASSERT_TRUE(LevelProgress::resetGameLevelProgress(store(), "", GameLevel(12)));
    relaunch();
    EXPECT_EQ(store().getInt("GAME_LEVEL_KEY", 0), 12);
    EXPECT_EQ(LevelProgress::storedProgress(store(), "", 12, MissionScore20000), 1);
    EXPECT_EQ(LevelProgress::storedProgress(store(), "", 12, MissionStreak60), 0);
}

// A claim gives back the new star balance, or nullopt when nothing is paid. Level 5 adds 10,
// taking 7 to 17.
TEST_F(StoredCampaign, PaysALevelsRewardOnceAcrossARelaunchAndACampaignReset) {
    store().setInt("NUM_OF_STARS_KEY", 7);
    EXPECT_EQ(LevelProgress::claimLevelReward(store(), "", GameLevel(5), 7), std::nullopt) << "not complete";
    EXPECT_EQ(LevelProgress::claimLevelReward(store(), "", GameLevel(14), 7), std::nullopt) << "no goals";

    EXPECT_EQ(LevelProgress::claimLevelReward(store(), "", completedLevel(5), 7), 17);
    relaunch();
    EXPECT_EQ(store().getInt("NUM_OF_STARS_KEY", 0), 17);
    EXPECT_TRUE(store().getBool("HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_5", false));
    // The level is complete again, so only the stored flag can refuse this claim.
    EXPECT_EQ(LevelProgress::claimLevelReward(store(), "", completedLevel(5), 17), std::nullopt);

    ASSERT_TRUE(LevelProgress::clearAllLevelsProgress(store(), ""));
    relaunch();
    EXPECT_EQ(LevelProgress::claimLevelReward(store(), "", completedLevel(5), 17), std::nullopt);
    EXPECT_EQ(store().getInt("NUM_OF_STARS_KEY", 0), 17);
    // Another level still pays, and the balance stops at the largest count the game shows.
    EXPECT_EQ(LevelProgress::claimLevelReward(store(), "", completedLevel(6), Counters::kMaxCounter - 3),
              Counters::kMaxCounter);
}

// The first call for a level answers true and stores a flag, and later calls answer false even
// after a relaunch. Levels 0 and 14 have no goals to show, and asking about 14 leaves no flag
// behind.
TEST_F(StoredCampaign, ShowsEachLevelsGoalsOnTheirOwnOnce) {
    EXPECT_TRUE(LevelProgress::takeFirstTimeGoals(store(), "", 3));
    EXPECT_TRUE(store().getBool("HAS_SEEN_LEVEL_GOALS_FIRST_TIME3", false));
    relaunch();
    EXPECT_FALSE(LevelProgress::takeFirstTimeGoals(store(), "", 3));
    EXPECT_TRUE(LevelProgress::takeFirstTimeGoals(store(), "", 4));
    EXPECT_FALSE(LevelProgress::takeFirstTimeGoals(store(), "", 14));
    EXPECT_FALSE(LevelProgress::takeFirstTimeGoals(store(), "", 0));
    EXPECT_FALSE(store().getBool("HAS_SEEN_LEVEL_GOALS_FIRST_TIME14", false));
}
