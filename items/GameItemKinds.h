/*
 * Holds the constant table that item attributes are read from, and the lookup that turns a kind
 * into its row. A kind's number is its row's index, so the lookup needs no search, and a check at
 * compile time keeps the two in step. Two columns also steer the gacha: the normal machine filters
 * rows by stars, the rare one by probability class. Callers get pointers into the shared table and
 * own nothing.
 */
#pragma once
// The catalogue: the 29 item kinds in type order, each with its English text (the key of its
// translation), rarity, stars and probability class. The three attributes are independent
// columns: kinds 23 and 24 are rare with 1 star in the commonest class. The texts of kinds 14 to
// 22 are one format, filled with the kind minus 13.

#include <array>

#include "items/GameItem.h"

struct GameItemKind {
    GameItemType type;
    const char* text;  // English; a printf format taking one int for kinds 14..22
    // Copied into the item and compared when stored items are decoded; the gacha draw does not
    // read it.
    GameItemRarity rarity;
    // At most 2 lets the normal machine give the kind; more than 3 shows it as rare.
    int stars;
    // The rare draw splits a class's share evenly among its rows: kinds 10 and 11 share 0.1 - 0.01
    // = 0.09, about 4.5% each. A class left without rows would yield no candidates, and randomItem
    // would then pick from all 29 kinds.
    GameItemProbability probabilityClass;
};

// GameItem::stringRepresentation formats its own copy of this text, so a change here must be made
// there too.
inline constexpr const char kFiveTilesToNumberText[] = "Replace 5 tiles with number %d";

// If kGameItemTypeCount grows without a new row, the last row is zero-filled with type 0 and the
// check below stops the build. Kind numbers are written into the stored inventory, so renumbering
// them would turn owned items into other ones.
inline constexpr std::array<GameItemKind, kGameItemTypeCount> kGameItemKinds{{
    {GameItemTypeRemoveNumber, "Remove a number", GameItemRarityNormal, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveOperator, "Remove an operator", GameItemRarityNormal, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveBlock, "Remove a block", GameItemRarityNormal, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveTwoBlocks, "Remove two blocks", GameItemRarityNormal, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveThreeBlocks, "Remove three blocks", GameItemRarityNormal, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveFourBlocks, "Remove four blocks", GameItemRarityRare, 3, GameItemProbabilityFortyPercent},
    {GameItemTypeRemoveFiveBlocks, "Remove five blocks", GameItemRarityRare, 3, GameItemProbabilityFortyPercent},
    {GameItemTypeReplaceNumberWithOperator, "Replace a number with an operator", GameItemRarityNormal, 1,
     GameItemProbabilityHundredPercent},
    {GameItemTypeReplaceOperatorWithNumber, "Replace an operator with a number", GameItemRarityNormal, 1,
     GameItemProbabilityHundredPercent},
    {GameItemTypeFlipBlock, "Flip a block", GameItemRarityNormal, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveRow, "Remove all tiles in a row", GameItemRarityRare, 4, GameItemProbabilityTenPercent},
    {GameItemTypeRemoveColumn, "Remove all tiles in a column", GameItemRarityRare, 4, GameItemProbabilityTenPercent},
    {GameItemTypeRemoveAllTiles, "Remove all tiles", GameItemRarityRare, 5, GameItemProbabilityOnePercent},
    {GameItemTypeRemoveAllBlocks, "Remove all blocks", GameItemRarityRare, 5, GameItemProbabilityOnePercent},
    {GameItemTypeFiveTilesToNumber1, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber2, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber3, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber4, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber5, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber6, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber7, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber8, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeFiveTilesToNumber9, kFiveTilesToNumberText, GameItemRarityNormal, 2, GameItemProbabilityEightyPercent},
    {GameItemTypeRemoveEvenNumbers, "Remove all even numbers", GameItemRarityRare, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeRemoveOddNumbers, "Remove all odd numbers", GameItemRarityRare, 1, GameItemProbabilityHundredPercent},
    {GameItemTypeThreeOperators, "Replace three tiles with a minus, a multiply, and a plus", GameItemRarityRare, 5,
     GameItemProbabilityOnePercent},
    {GameItemTypeReplaceBlockWithOperator, "Replace a block with an operator", GameItemRarityNormal, 1,
     GameItemProbabilityHundredPercent},
    {GameItemTypeReplaceBlockWithNumber, "Replace a block with a number", GameItemRarityNormal, 1,
     GameItemProbabilityHundredPercent},
    {GameItemTypeReplaceAllBlocks, "Replace all blocks with numbers and operators", GameItemRarityRare, 5,
     GameItemProbabilityOnePercent},
}};

// The catalogue row of `type`, or null outside 0..28.
constexpr const GameItemKind* gameItemKind(GameItemType type) {
    // The enum has a fixed 32-bit type, so a value cast from stored bytes can be negative or too
    // large; both ends are tested before indexing.
    const int value = static_cast<int>(type);
    return value >= 0 && value < kGameItemTypeCount ? &kGameItemKinds[static_cast<std::size_t>(value)] : nullptr;
}

// The table is in type order, so a kind is found by its value.
static_assert([] {
    for (int i = 0; i < kGameItemTypeCount; ++i) {
        if (kGameItemKinds[static_cast<std::size_t>(i)].type != i) return false;
    }
    return true;
}());
