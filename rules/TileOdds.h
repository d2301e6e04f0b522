#pragma once
// The two odds that steer the tile generator: how likely a new cell is a block, and how likely a
// new number carries the gold mark. Each play mode chooses them; these are the campaign's (and
// endless mode's) rules and gold rush's fixed pair.

enum StonePossibilities : int {
    StoneChanceNone = 0,  // no blocks; the block draw is not even made
    StoneChance10 = 1,
    StoneChance25 = 2,
    StoneChance50 = 3,
    StoneChance60 = 4,
};

enum GoldPossibilities : int {
    GoldChanceNone = 0,  // passed by no mode; treated as never gold
    GoldChance5 = 1,
    GoldChance20 = 2,
    GoldChance60 = 3,
    GoldChanceAll = 4,
};

struct TileOdds {
    StonePossibilities stone = StoneChanceNone;
    GoldPossibilities gold = GoldChance5;
    bool operator==(const TileOdds&) const = default;
};

// Chance per cell that it is a block, 0.0 .. 0.6 (0 for an unknown value).
double stoneChance(StonePossibilities odds);
// Chance per number cell that it is gold, 0.0 .. 1.0 (0 for GoldChanceNone or an unknown value).
double goldChance(GoldPossibilities odds);

// Odds for a new campaign or endless board on the given level, starting from what the caller
// passes: level 13 is heavy with blocks and all gold; every other level keeps the caller's odds.
TileOdds campaignInitialOdds(int levelNumber, TileOdds callerOdds = TileOdds{});

// Odds for a campaign or endless refill. turns counts the turn whose tiles were just removed,
// selectionLength is the number of cells of that answer, blocksOnBoard the blocks left after the
// drop. Blocks grow with the turns; late in a level the board's state decides.
TileOdds campaignRefillOdds(int levelNumber, int turns, int selectionLength, int blocksOnBoard);

// Gold rush, for new boards and refills alike: no blocks, every number gold.
inline constexpr TileOdds kGoldRushOdds{StoneChanceNone, GoldChanceAll};
