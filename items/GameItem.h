#pragma once
// An item: a one-shot power-up that changes the board of the running game. There are 29 kinds;
// each kind fixes its rarity, its stars (1..5) and its probability class, listed once in
// GameItemKinds.h. An item with more than 3 stars is shown as a rare item everywhere (the gacha's
// "RARE ITEM", the inventory's yellow row), whatever its rarity says. A plain value record,
// copied freely; stored as 16 little-endian bytes in field order (see InventoryCodec.h).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class RandomSource;

// The item kind, 0..28. A value read back from a store may lie outside; every function below
// says what it does with one.
enum GameItemType : std::int32_t {
    GameItemTypeRemoveNumber = 0,
    GameItemTypeRemoveOperator = 1,
    GameItemTypeRemoveBlock = 2,
    GameItemTypeRemoveTwoBlocks = 3,
    GameItemTypeRemoveThreeBlocks = 4,
    GameItemTypeRemoveFourBlocks = 5,
    GameItemTypeRemoveFiveBlocks = 6,
    GameItemTypeReplaceNumberWithOperator = 7,
    GameItemTypeReplaceOperatorWithNumber = 8,
    GameItemTypeFlipBlock = 9,
    GameItemTypeRemoveRow = 10,
    GameItemTypeRemoveColumn = 11,
    GameItemTypeRemoveAllTiles = 12,
    GameItemTypeRemoveAllBlocks = 13,
    GameItemTypeFiveTilesToNumber1 = 14,
    GameItemTypeFiveTilesToNumber2 = 15,
    GameItemTypeFiveTilesToNumber3 = 16,
    GameItemTypeFiveTilesToNumber4 = 17,
    GameItemTypeFiveTilesToNumber5 = 18,
    GameItemTypeFiveTilesToNumber6 = 19,
    GameItemTypeFiveTilesToNumber7 = 20,
    GameItemTypeFiveTilesToNumber8 = 21,
    GameItemTypeFiveTilesToNumber9 = 22,
    GameItemTypeRemoveEvenNumbers = 23,
    GameItemTypeRemoveOddNumbers = 24,
    GameItemTypeThreeOperators = 25,
    GameItemTypeReplaceBlockWithOperator = 26,
    GameItemTypeReplaceBlockWithNumber = 27,
    GameItemTypeReplaceAllBlocks = 28,
};

inline constexpr int kGameItemTypeCount = 29;

// Which gacha a draw is for: the normal one (silver coins) or the rare one (gold coins).
enum GameItemRarity : std::int32_t {
    GameItemRarityNormal = 0,
    GameItemRarityRare = 1,
};

// The probability class of a kind; its threshold (probabilityValue) is a cumulative upper bound
// on a uniform draw in [0, 1], so a class's share is its threshold minus the previous one.
enum GameItemProbability : std::int32_t {
    GameItemProbabilityOnePercent = 0,      // 0.01
    GameItemProbabilityTenPercent = 1,      // 0.1
    GameItemProbabilityFortyPercent = 2,    // 0.4
    GameItemProbabilityEightyPercent = 3,   // 0.8
    GameItemProbabilityHundredPercent = 4,  // 1.0
};

inline constexpr int kGameItemProbabilityCount = 5;

struct GameItem {
    GameItemType type = GameItemTypeRemoveNumber;
    GameItemRarity rarity = GameItemRarityNormal;
    std::int32_t stars = 1;
    float probability = 0.0f;  // the threshold of the kind's class, not the class number

    // [The item]
    // The item's text in the player's language: "Remove a number", "Replace 5 tiles with number
    // 3" for kind 16. A type outside 0..28 gives "".
    std::string stringRepresentation() const;
    // More than 3 stars: announced as "RARE ITEM" and shown on the yellow row.
    bool isShownAsRare() const { return stars > 3; }

    // [The kinds]
    // The item of kind `type`, its other fields from the catalogue. A type outside 0..28 gives
    // that type with the fallbacks below.
    static GameItem itemForType(GameItemType type);
    // True for 0..28.
    static bool isKnownType(GameItemType type);
    // The kind's rarity; normal outside 0..28.
    static GameItemRarity rarityForType(GameItemType type);
    // The kind's stars; 1 outside 0..28.
    static int starsForType(GameItemType type);
    // The class's threshold; 0.0 outside 0..4.
    static float probabilityValue(GameItemProbability probability);
    // The threshold of the kind's class; 1.0 outside 0..28.
    static float probabilityForType(GameItemType type);

    // [Drawing]
    // The kinds one draw may give. Normal: every kind of at most 2 stars, from 28 down to 0,
    // whatever `r`. Otherwise: the kinds, from 0 up, of the first class whose threshold (widened
    // to double) is at least `r`; none when `r` is above 1.0.
    static std::vector<GameItemType> possibleTypesForRandomProbability(double r, GameItemRarity rarity);
    // One draw with the game's sources (GameRandom): an odds draw chooses the class, a fresh
    // MT19937 seeded once for this draw chooses the kind among the candidates, uniformly.
    static GameItem randomItem(GameItemRarity rarity);
    // The same draw from `random`: one odds draw and one engine seed.
    static GameItem randomItem(GameItemRarity rarity, RandomSource& random);
};

static_assert(std::is_trivially_copyable_v<GameItem>);
static_assert(sizeof(GameItem) == 16, "an item is stored as four 32-bit fields");
