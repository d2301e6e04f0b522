/*
 * Turns the named odds into chances and chooses the odds for new boards and refills. Level 13 has
 * rules of its own; for other levels a refill first looks up two turn limits by level, then finds
 * the band the turn count falls in.
 */
#include "rules/TileOdds.h"

double stoneChance(StonePossibilities odds) {
    switch (odds) {
        case StoneChanceNone: return 0.0;
        case StoneChance10: return 0.10;
        case StoneChance25: return 0.25;
        case StoneChance50: return 0.50;
        case StoneChance60: return 0.60;
    }
    return 0.0;
}

double goldChance(GoldPossibilities odds) {
    switch (odds) {
        case GoldChanceNone: return 0.0;
        case GoldChance5: return 0.05;
        case GoldChance20: return 0.20;
        case GoldChance60: return 0.60;
        case GoldChanceAll: return 1.0;
    }
    return 0.0;
}

TileOdds campaignInitialOdds(int levelNumber, TileOdds callerOdds) {
    if (levelNumber == 13) return TileOdds{StoneChance50, GoldChanceAll};
    return callerOdds;
}

TileOdds campaignRefillOdds(int levelNumber, int turns, int selectionLength, int blocksOnBoard) {
    if (levelNumber == 13)
        return TileOdds{turns == 0 || turns == 5 ? StoneChanceNone : StoneChance60, GoldChance60};

    // These starting limits stay in force for level 11 and above, since the chain below changes
    // them only up to level 10.
    int low = 40, high = 50;
    if (levelNumber <= 3) {
        low = 5, high = 10;
    } else if (levelNumber <= 5) {
        low = 10, high = 15;
    } else if (levelNumber <= 7) {
        low = 15, high = 20;
    } else if (levelNumber <= 9) {
        low = 20, high = 30;
    } else if (levelNumber == 10) {
        low = 30, high = 40;
    }

    // On level 4 the limits are 10 and 15: turns 0 to 3 bring no blocks, 4 to 9 use 10%, 10 to 14
    // use 25%, and from 15 on the answer length and block count decide.
    StonePossibilities stone;
    if (turns <= 3) {
        stone = StoneChanceNone;
    } else if (turns < low) {
        stone = StoneChance10;
    } else if (turns < high) {
        stone = StoneChance25;
    } else if (blocksOnBoard <= 8) {
        stone = selectionLength >= 9   ? StoneChanceNone
                : selectionLength >= 7 ? StoneChance10
                : selectionLength >= 5 ? StoneChance25
                                       : StoneChance50;
    } else {
        // With more than 8 blocks, shorter answers already earn relief: 5 cells give no blocks
        // here but 25% at 8 blocks or fewer.
        stone = selectionLength >= 5 ? StoneChanceNone
                : selectionLength >= 3 ? StoneChance10
                                       : StoneChance50;
    }
    return TileOdds{stone, GoldChance5};
}
