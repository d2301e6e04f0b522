/*
 * Checks the table of item kinds and the draw that picks from it. A draw takes a number from the
 * random source, turns it into a class through rising thresholds and picks evenly among that
 * class's kinds, while the normal gacha has one fixed list of candidates. The expected values are
 * written out here by hand, and the statistical tests use seeded sources so that each run gives
 * the same counts. The test that seeds the game's own shared source puts the system sources back
 * at its end.
 */
#include "items/GameItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameRandom.h"
#include "bridge/StringsFile.h"
#include "items/GameItemKinds.h"
#include "rules/RandomSource.h"

namespace {

// Keeps the order as written, which matters because the candidate lists are compared element by
// element.
std::vector<GameItemType> types(std::initializer_list<int> values) {
    std::vector<GameItemType> list;
    for (int v : values) list.push_back(static_cast<GameItemType>(v));
    return list;
}

// The table written out once more by hand, column by column, so a slip in the data shows.
TEST(GameItemCatalogue, HoldsEachKindsRarityStarsAndClass) {
    // These three lists name only the exceptions. A kind found in none of them, such as 0, is
    // expected to be normal with one star and a threshold of 1.0, while 23 and 24 are rare in name
    // only, with one star and 1.0.
    const std::vector<int> rare = {5, 6, 10, 11, 12, 13, 23, 24, 25, 28};
    const std::map<int, int> starsOtherThanOne = {{5, 3}, {6, 3}, {10, 4}, {11, 4}, {12, 5}, {13, 5}, {25, 5}, {28, 5},
                                                  {14, 2}, {15, 2}, {16, 2}, {17, 2}, {18, 2}, {19, 2}, {20, 2},
                                                  {21, 2}, {22, 2}};
    const std::map<int, float> thresholdOtherThanOne = {{12, 0.01f}, {13, 0.01f}, {25, 0.01f}, {28, 0.01f},
                                                        {10, 0.1f},  {11, 0.1f},  {5, 0.4f},   {6, 0.4f}};
    for (int t = 0; t < kGameItemTypeCount; ++t) {
        const auto type = static_cast<GameItemType>(t);
        const bool isRare = std::count(rare.begin(), rare.end(), t) > 0;
        EXPECT_EQ(GameItem::rarityForType(type), isRare ? GameItemRarityRare : GameItemRarityNormal) << t;
        const auto stars = starsOtherThanOne.find(t);
        EXPECT_EQ(GameItem::starsForType(type), stars == starsOtherThanOne.end() ? 1 : stars->second) << t;
        const auto threshold = thresholdOtherThanOne.find(t);
        float expected = threshold == thresholdOtherThanOne.end() ? 1.0f : threshold->second;
        // Nine neighbouring kinds share this threshold, so they are handled as a range and left
        // out of the map above.
        if (t >= 14 && t <= 22) expected = 0.8f;
        EXPECT_EQ(GameItem::probabilityForType(type), expected) << t;
        // The assembled record must agree with the single lookups, so a field filled from the
        // wrong column shows here.
        const GameItem item = GameItem::itemForType(type);
        EXPECT_EQ(item.type, type);
        EXPECT_EQ(item.rarity, GameItem::rarityForType(type));
        EXPECT_EQ(item.stars, GameItem::starsForType(type));
        EXPECT_EQ(item.probability, GameItem::probabilityForType(type));
        EXPECT_TRUE(GameItem::isKnownType(type));
    }
}

TEST(GameItemCatalogue, FallsBackOutsideItsRanges) {
    // The valid kinds are 0 to 28, so -1 and 29 lie just outside each end.
    for (int t : {-1, 29, 1000}) {
        const auto type = static_cast<GameItemType>(t);
        EXPECT_EQ(GameItem::starsForType(type), 1);
        EXPECT_EQ(GameItem::rarityForType(type), GameItemRarityNormal);
        EXPECT_EQ(GameItem::probabilityForType(type), 1.0f);
        EXPECT_FALSE(GameItem::isKnownType(type));
        EXPECT_EQ(GameItem{type}.stringRepresentation(), "");
    }
    // An unknown class gives 0.0, unlike an unknown kind, which falls back to the commonest
    // threshold, 1.0.
    EXPECT_EQ(GameItem::probabilityValue(static_cast<GameItemProbability>(5)), 0.0f);
    EXPECT_EQ(GameItem::probabilityValue(static_cast<GameItemProbability>(-1)), 0.0f);
    const float thresholds[] = {0.01f, 0.1f, 0.4f, 0.8f, 1.0f};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(GameItem::probabilityValue(static_cast<GameItemProbability>(k)), thresholds[k]);
}

TEST(GameItemCatalogue, NamesEveryKindInEnglishWithTheFiveTileKindsFilledIn) {
    // No translations are loaded in this program: every text is its English key.
    EXPECT_EQ(GameItem{GameItemTypeRemoveNumber}.stringRepresentation(), "Remove a number");
    EXPECT_EQ(GameItem{GameItemTypeFiveTilesToNumber1}.stringRepresentation(), "Replace 5 tiles with number 1");
    EXPECT_EQ(GameItem{GameItemTypeFiveTilesToNumber9}.stringRepresentation(), "Replace 5 tiles with number 9");
    EXPECT_EQ(GameItem{GameItemTypeReplaceAllBlocks}.stringRepresentation(),
              "Replace all blocks with numbers and operators");
    std::set<std::string> distinct;
    // A set drops repeats, so a size of 29 means that every kind has a text of its own.
    for (const GameItemKind& kind : kGameItemKinds) distinct.insert(GameItem{kind.type}.stringRepresentation());
    EXPECT_EQ(distinct.size(), 29u) << "two kinds share a text";
}

TEST(GameItemCatalogue, EveryTextIsInTheShippedEnglishAndFrenchFiles) {
    for (const char* language : {"en", "fr"}) {
        // The path starts at the source tree given by the build, so the test does not depend on
        // the directory it is run from.
        std::ifstream in(std::string(QUONTA_SOURCE_DIR) + "/" + language + ".lproj/Localizable.strings");
        ASSERT_TRUE(in) << language << ".lproj/Localizable.strings is missing";
        std::stringstream bytes;
        bytes << in.rdbuf();
        const StringsTable table = StringsFile::parse(bytes.str());
        for (const GameItemKind& kind : kGameItemKinds) {
            // Looks up the table's own text, which is the translation key, and not the finished
            // sentence with a tile number filled in.
            EXPECT_TRUE(table.count(kind.text)) << language << " lacks \"" << kind.text << "\"";
        }
    }
}

TEST(GameItemDraw, CandidatesFollowTheClassThresholds) {
    // r is a double while the thresholds are floats. 0.01f widens to about 0.0099999998, slightly
    // below 0.01, so the boundary cases are built from the widened float and a plain 0.01 would
    // already fall in the next class.
    struct Case {
        double r;
        GameItemRarity rarity;
        std::vector<GameItemType> expected;
    };
    // Runs from the highest kind down, unlike the rare lists, and the comparison depends on that
    // order. The eight kinds with three or more stars are left out, 29 - 8 = 21; 23 and 24 stay in
    // although their rarity is rare.
    const auto normal = types({27, 26, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 9, 8, 7, 4, 3, 2, 1, 0});
    const auto commonest = types({0, 1, 2, 3, 4, 7, 8, 9, 23, 24, 26, 27});
    const Case cases[] = {
        {0.0, GameItemRarityRare, types({12, 13, 25, 28})},
        {0.05, GameItemRarityRare, types({10, 11})},
        // A draw equal to a widened threshold belongs to that threshold's class.
        {static_cast<double>(0.01f), GameItemRarityRare, types({12, 13, 25, 28})},
        {std::nextafter(static_cast<double>(0.01f), 1.0), GameItemRarityRare, types({10, 11})},
        {static_cast<double>(0.1f), GameItemRarityRare, types({10, 11})},
        {static_cast<double>(0.4f), GameItemRarityRare, types({5, 6})},
        {0.5, GameItemRarityRare, types({14, 15, 16, 17, 18, 19, 20, 21, 22})},
        {static_cast<double>(0.8f), GameItemRarityRare, types({14, 15, 16, 17, 18, 19, 20, 21, 22})},
        {0.81, GameItemRarityRare, commonest},
        {1.0, GameItemRarityRare, commonest},
        {1.5, GameItemRarityRare, {}},
        {0.0, GameItemRarityNormal, normal},
        {0.5, GameItemRarityNormal, normal},
        {1.0, GameItemRarityNormal, normal},
    };
    // A rare draw takes the lowest threshold that r does not exceed: 0.05 is above 0.01 but not
    // above 0.1, so it gives kinds 10 and 11. Above 1.0 nothing is left, while a normal draw
    // ignores r.
    for (const Case& c : cases) {
        EXPECT_EQ(GameItem::possibleTypesForRandomProbability(c.r, c.rarity), c.expected)
            << "r " << c.r << " rarity " << c.rarity;
    }
}

// A source whose odds draws are fixed, with real engine seeds.
class FixedOdds final : public RandomSource {
public:
    explicit FixedOdds(double odds) : odds_(odds) {}
    double oddsDraw() override { return odds_; }
    // Only the odds are fixed. The seeds keep changing, so the pick within the chosen class still
    // varies from draw to draw.
    std::uint32_t engineSeed() override { return seeds_.engineSeed(); }

private:
    double odds_;
    SeededRandomSource seeds_{7};
};

TEST(GameItemDraw, EveryDrawnItemCarriesItsKindsTableValues) {
    SeededRandomSource random(12345);
    std::map<GameItemRarity, std::set<int>> seen;
    for (int i = 0; i < 20000; ++i) {
        for (GameItemRarity rarity : {GameItemRarityNormal, GameItemRarityRare}) {
            const GameItem item = GameItem::randomItem(rarity, random);
            ASSERT_TRUE(GameItem::isKnownType(item.type));
            // Compared with the kind's own rarity and not with the gacha asked for, since the
            // normal gacha can hand out a kind marked rare, such as 23.
            ASSERT_EQ(item.rarity, GameItem::rarityForType(item.type));
            ASSERT_EQ(item.stars, GameItem::starsForType(item.type));
            ASSERT_EQ(item.probability, GameItem::probabilityForType(item.type));
            if (rarity == GameItemRarityNormal) {
                ASSERT_LE(item.stars, 2) << "kind " << item.type;
            }
            seen[rarity].insert(item.type);
        }
    }
    EXPECT_EQ(seen[GameItemRarityNormal].size(), 21u) << "every normal candidate comes up";
    EXPECT_TRUE(seen[GameItemRarityNormal].count(GameItemTypeRemoveEvenNumbers));
    EXPECT_TRUE(seen[GameItemRarityNormal].count(GameItemTypeRemoveOddNumbers));
    // The scarcest kinds share the 1 per cent class among four, 0.25 per cent each, so about 50 of
    // the 20000 rare draws fall on each and a gap would point to a real error.
    EXPECT_EQ(seen[GameItemRarityRare].size(), 29u) << "every kind comes up in the rare gacha";
}

TEST(GameItemDraw, RareSharesFollowTheClassesAndKindsAreEvenWithinOne) {
    SeededRandomSource random(99);
    constexpr int kDraws = 200000;
    std::map<int, int> byKind;
    for (int i = 0; i < kDraws; ++i) ++byKind[GameItem::randomItem(GameItemRarityRare, random).type];
    std::map<float, int> byClass;
    // Adds the counts of the kinds up into their classes. The threshold serves as a float key,
    // which is exact here because the table and the map below use the same literals.
    for (const auto& [type, count] : byKind) byClass[GameItem::probabilityForType(static_cast<GameItemType>(type))] += count;
    // Shares 1, 9, 30, 40 and 20 per cent; 200000 draws put each well within half a point.
    const std::map<float, double> share = {{0.01f, 0.01}, {0.1f, 0.09}, {0.4f, 0.30}, {0.8f, 0.40}, {1.0f, 0.20}};
    for (const auto& [threshold, expected] : share) {
        // The widest spread is that of the 0.40 class, with a standard deviation of about 0.0011,
        // so 0.005 leaves more than four of them on either side.
        EXPECT_NEAR(byClass[threshold] / double(kDraws), expected, 0.005) << "class " << threshold;
    }
    // Within the class of 0.8 each of the nine kinds takes a ninth.
    for (int t = 14; t <= 22; ++t) EXPECT_NEAR(byKind[t] / double(byClass[0.8f]), 1.0 / 9, 0.01) << t;
}

TEST(GameItemDraw, AnOddsDrawOutsideTheRangeStillGivesAKind) {
    // 1.25 lies above the last threshold, so no class matches and the candidate list is empty. The
    // draw must then fall back to the whole table and not pick from nothing.
    FixedOdds outside(1.25);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(GameItem::randomItem(GameItemRarityRare, outside).type);
    EXPECT_EQ(seen.size(), 29u) << "the fallback chooses among all kinds";
    // 0.0 falls in the first class, kinds 12, 13, 25 and 28, all of which have five stars.
    FixedOdds top(0.0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(GameItem::randomItem(GameItemRarityRare, top).stars, 5);
    }
}

TEST(GameItemDraw, TheSameSeedDrawsTheSameKinds) {
    SeededRandomSource a(4), b(4);
    for (int i = 0; i < 50; ++i) {
        // Each source is used once per turn, so the two stay in step; one extra draw on either
        // side would shift all the later ones.
        EXPECT_EQ(GameItem::randomItem(GameItemRarityRare, a).type, GameItem::randomItem(GameItemRarityRare, b).type);
    }
    // The game's own draw takes the game's source, so a seeded run repeats its prizes too.
    GameRandom::useSeed(11);
    SeededRandomSource same(11);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GameItem::randomItem(GameItemRarityRare).type, GameItem::randomItem(GameItemRarityRare, same).type);
    }
    // The source is shared by the whole program, so it is put back for the tests that follow. The
    // checks above do not stop the test when they fail, so this line is still reached.
    GameRandom::useSystemSources();
}

TEST(GameItemRecord, DefaultsToANormalOneStarItemAndShowsRareAboveThreeStars) {
    const GameItem none;
    EXPECT_EQ(none.rarity, GameItemRarityNormal);
    EXPECT_EQ(none.stars, 1);
    // The stars alone decide how an item is shown, from four upwards. The cases below include
    // kinds whose rarity is rare but which have three stars or one, and these are not shown as
    // rare.
    EXPECT_FALSE(none.isShownAsRare());
    EXPECT_FALSE(GameItem::itemForType(GameItemTypeRemoveFourBlocks).isShownAsRare()) << "3 stars, rare, blue";
    EXPECT_TRUE(GameItem::itemForType(GameItemTypeRemoveRow).isShownAsRare());
    EXPECT_TRUE(GameItem::itemForType(GameItemTypeReplaceAllBlocks).isShownAsRare());
    EXPECT_FALSE(GameItem::itemForType(GameItemTypeRemoveOddNumbers).isShownAsRare()) << "rare with 1 star";
}

}  // namespace
