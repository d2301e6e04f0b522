/*
 * Checks the tables that turn a level and the state of play into odds for blocks and gold. Odds
 * classes map to plain probabilities, new boards depend on the level, and refills also depend on
 * the turn count, the selection value and the number of blocks on the board. All the functions are
 * called with explicit values, so no random source is involved.
 */
#include "rules/TileOdds.h"

#include <gtest/gtest.h>

namespace {

TEST(TileOdds, ChancesFollowTheirClass) {
    EXPECT_EQ(stoneChance(StoneChanceNone), 0.0);
    EXPECT_EQ(stoneChance(StoneChance10), 0.10);
    EXPECT_EQ(stoneChance(StoneChance25), 0.25);
    EXPECT_EQ(stoneChance(StoneChance50), 0.50);
    EXPECT_EQ(stoneChance(StoneChance60), 0.60);
    EXPECT_EQ(goldChance(GoldChanceNone), 0.0);
    EXPECT_EQ(goldChance(GoldChance5), 0.05);
    EXPECT_EQ(goldChance(GoldChance20), 0.20);
    EXPECT_EQ(goldChance(GoldChance60), 0.60);
    EXPECT_EQ(goldChance(GoldChanceAll), 1.0);
    // Values outside the enumeration count as no chance instead of failing.
    EXPECT_EQ(stoneChance(static_cast<StonePossibilities>(9)), 0.0);
    EXPECT_EQ(goldChance(static_cast<GoldPossibilities>(-1)), 0.0);
}

TEST(TileOdds, NewBoardsAreHeavyOnlyOnLevelThirteen) {
    EXPECT_EQ(campaignInitialOdds(13), (TileOdds{StoneChance50, GoldChanceAll}));
    for (int level : {1, 2, 12, 14})
        EXPECT_EQ(campaignInitialOdds(level), (TileOdds{StoneChanceNone, GoldChance5})) << level;
    // The optional second argument replaces the default odds, here on level 4.
    EXPECT_EQ(campaignInitialOdds(4, TileOdds{StoneChance25, GoldChance20}), (TileOdds{StoneChance25, GoldChance20}));
}

TEST(TileOdds, RefillsGrowBlocksWithTheTurnsOfEachLevel) {
    struct Case {
        int level, turns, selection, blocks;
        StonePossibilities stone;
    } cases[] = {
        // Early turns: never blocks.
        {1, 0, 3, 0, StoneChanceNone}, {12, 3, 3, 0, StoneChanceNone},
        // Below the low threshold of the level, then below the high one.
        {1, 4, 3, 0, StoneChance10}, {3, 5, 3, 0, StoneChance25}, {3, 9, 3, 0, StoneChance25},
        {4, 9, 3, 0, StoneChance10}, {5, 10, 3, 0, StoneChance25}, {5, 14, 3, 0, StoneChance25},
        {6, 14, 3, 0, StoneChance10}, {7, 19, 3, 0, StoneChance25}, {8, 19, 3, 0, StoneChance10},
        {9, 29, 3, 0, StoneChance25}, {10, 29, 3, 0, StoneChance10}, {10, 39, 3, 0, StoneChance25},
        {11, 39, 3, 0, StoneChance10}, {14, 49, 3, 0, StoneChance25},
        // Past the high threshold the board decides.
        {2, 12, 3, 10, StoneChance10}, {2, 12, 3, 8, StoneChance50},
        {2, 12, 9, 8, StoneChanceNone}, {2, 12, 8, 8, StoneChance10}, {2, 12, 7, 0, StoneChance10},
        {2, 12, 6, 8, StoneChance25}, {2, 12, 5, 8, StoneChance25}, {2, 12, 4, 8, StoneChance50},
        {2, 12, 5, 9, StoneChanceNone}, {2, 12, 4, 9, StoneChance10}, {2, 12, 2, 9, StoneChance50},
        {14, 50, 9, 3, StoneChanceNone}, {10, 40, 3, 9, StoneChance10},
    };
    // Level 10 shows the steps: turn 29 gives StoneChance10, turn 39 StoneChance25, and from turn
    // 40 the selection and blocks decide. On level 2 at turn 12 with 8 blocks, a selection of 4
    // gives StoneChance50, 5 or 6 StoneChance25, 8 StoneChance10 and 9 none; with 9 blocks, 4
    // drops to StoneChance10.
    for (const auto& c : cases) {
        const TileOdds odds = campaignRefillOdds(c.level, c.turns, c.selection, c.blocks);
        EXPECT_EQ(odds.stone, c.stone) << "level " << c.level << " turn " << c.turns << " answer " << c.selection
                                       << " blocks " << c.blocks;
        // Gold does not vary with any of these inputs.
        EXPECT_EQ(odds.gold, GoldChance5);
    }
}

TEST(TileOdds, LevelThirteenRefillsPauseBlocksOnlyAtTurnsZeroAndFive) {
    for (int turns = 0; turns <= 60; ++turns) {
        // Selection 3 and 20 blocks stay fixed, so only the turn can change the result. Turns 1 to
        // 4 already bring blocks here, while level 12 still has none at turn 3.
        const TileOdds odds = campaignRefillOdds(13, turns, 3, 20);
        EXPECT_EQ(odds.stone, turns == 0 || turns == 5 ? StoneChanceNone : StoneChance60) << turns;
        EXPECT_EQ(odds.gold, GoldChance60);
    }
}

}  // namespace
