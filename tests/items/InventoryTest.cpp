#include "items/Inventory.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TempSettingsStore.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& bytes, std::uint32_t bits) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// A 16-byte record with the given fields.
Bytes record(int type, int rarity, int stars, float probability) {
    Bytes bytes;
    put(bytes, static_cast<std::uint32_t>(type));
    put(bytes, static_cast<std::uint32_t>(rarity));
    put(bytes, static_cast<std::uint32_t>(stars));
    put(bytes, std::bit_cast<std::uint32_t>(probability));
    return bytes;
}

// The record the game writes for kind `type`.
Bytes record(int type) {
    const GameItem item = GameItem::itemForType(static_cast<GameItemType>(type));
    return record(type, item.rarity, item.stars, item.probability);
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes counts(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) put(bytes, static_cast<std::uint32_t>(v));
    return bytes;
}

// Kinds and counts, in order, as "type:count" words, for readable comparisons.
std::string describe(const std::vector<GameItemAndCount>& entries) {
    std::string text;
    for (const GameItemAndCount& e : entries) {
        if (!text.empty()) text += ' ';
        text += std::to_string(e.item.type) + ":" + std::to_string(e.count);
    }
    return text;
}

GameItemAndCount entry(GameItemType type, int count) { return {GameItem::itemForType(type), count}; }

TEST(InventoryCodec, WritesSixteenByteLittleEndianRecordsAndThirtyTwoBitCounts) {
    const auto blobs = InventoryCodec::encode({entry(GameItemTypeRemoveAllTiles, 3), entry(GameItemTypeFlipBlock, 1)});
    const Bytes expectedItems = {12, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0x0A, 0xD7, 0x23, 0x3C,  // 0.01f
                                 9,  0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}; // 1.0f
    EXPECT_EQ(blobs.items, expectedItems);
    EXPECT_EQ(blobs.counts, (Bytes{3, 0, 0, 0, 1, 0, 0, 0}));
    const auto empty = InventoryCodec::encode({});
    EXPECT_TRUE(empty.items.empty());
    EXPECT_TRUE(empty.counts.empty());
}

TEST(InventoryCodec, ReadsBackWhatItWrote) {
    const std::vector<GameItemAndCount> entries = {entry(GameItemTypeReplaceAllBlocks, 2),
                                                   entry(GameItemTypeFiveTilesToNumber7, 1),
                                                   entry(GameItemTypeRemoveNumber, 2147483647)};
    const auto blobs = InventoryCodec::encode(entries);
    const auto decoded = InventoryCodec::decode(blobs.items, blobs.counts);
    EXPECT_TRUE(decoded.isClean());
    EXPECT_EQ(describe(decoded.entries), "28:2 20:1 0:2147483647");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(decoded.entries[i].item.rarity, entries[i].item.rarity);
        EXPECT_EQ(decoded.entries[i].item.stars, entries[i].item.stars);
        EXPECT_EQ(decoded.entries[i].item.probability, entries[i].item.probability);
    }
}

TEST(InventoryCodec, MendsDamagedBlobsWithoutInventingItems) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Bytes items;
        Bytes counts;
        const char* entries;
        bool clean;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, "", true},
        {"more counts than records (killed between writes)", concat({record(3), record(12)}), counts({2, 5, 7}),
         "3:2 12:5", false},
        {"more records than counts", concat({record(3), record(12), record(9)}), counts({2}), "3:2", false},
        {"a cut record is not read", concat({record(3), Bytes{12, 0, 0}}), counts({2, 4}), "3:2", false},
        {"a cut count is not read", record(3), Bytes{2, 0}, "", false},
        {"a kind outside 0..28 is dropped", concat({record(29), record(-1), record(4)}), counts({1, 1, 6}), "4:6",
         false},
        {"a count of 0 or less is dropped", concat({record(1), record(2), record(5)}), counts({0, -3, 1}), "5:1",
         false},
        {"wrong attributes take the kind's", concat({record(12, 0, 1, 1.0f)}), counts({4}), "12:4", false},
        {"a NaN probability takes the kind's", concat({record(0, 0, 1, nan)}), counts({1}), "0:1", false},
        {"a kind stored twice adds up in its first place", concat({record(7), record(8), record(7)}),
         counts({2, 1, 3}), "7:5 8:1", false},
        {"adding up stops at the int32 maximum", concat({record(7), record(7)}), counts({2147483647, 9}),
         "7:2147483647", false},
    };
    for (const Case& c : cases) {
        const auto decoded = InventoryCodec::decode(c.items, c.counts);
        EXPECT_EQ(describe(decoded.entries), c.entries) << c.what;
        EXPECT_EQ(decoded.isClean(), c.clean) << c.what;
        for (const GameItemAndCount& e : decoded.entries) {
            const GameItem kind = GameItem::itemForType(e.item.type);
            EXPECT_EQ(e.item.rarity, kind.rarity) << c.what;
            EXPECT_EQ(e.item.stars, kind.stars) << c.what;
            EXPECT_EQ(e.item.probability, kind.probability) << c.what;
        }
    }
}

TEST(Inventory, AddRaisesAnOwnedKindInPlaceAndPutsANewKindAtTheBottom) {
    std::vector<GameItemAndCount> entries = {entry(GameItemTypeRemoveRow, 1), entry(GameItemTypeFlipBlock, 2)};
    EXPECT_TRUE(Inventory::add(entries, GameItemTypeRemoveRow));
    EXPECT_EQ(describe(entries), "10:2 9:2");
    EXPECT_TRUE(Inventory::add(entries, GameItemTypeReplaceAllBlocks));
    EXPECT_EQ(describe(entries), "10:2 9:2 28:1");
    EXPECT_EQ(entries.back().item.stars, 5);
    EXPECT_FALSE(Inventory::add(entries, static_cast<GameItemType>(29)));
    EXPECT_EQ(describe(entries), "10:2 9:2 28:1");
    std::vector<GameItemAndCount> full = {entry(GameItemTypeFlipBlock, 2147483647)};
    EXPECT_TRUE(Inventory::add(full, GameItemTypeFlipBlock));
    EXPECT_EQ(full[0].count, 2147483647);
}

TEST(Inventory, SpendingTheLastOfAKindRemovesItsRowAndKeepsTheOrder) {
    std::vector<GameItemAndCount> entries = {entry(GameItemTypeRemoveRow, 1), entry(GameItemTypeFlipBlock, 2),
                                             entry(GameItemTypeRemoveNumber, 1)};
    EXPECT_TRUE(Inventory::spend(entries, GameItemTypeFlipBlock));
    EXPECT_EQ(describe(entries), "10:1 9:1 0:1");
    EXPECT_TRUE(Inventory::spend(entries, GameItemTypeRemoveRow));
    EXPECT_EQ(describe(entries), "9:1 0:1");
    EXPECT_FALSE(Inventory::spend(entries, GameItemTypeRemoveAllTiles));
    EXPECT_EQ(describe(entries), "9:1 0:1");
}

TEST(Inventory, SurvivesAReopenedStore) {
    TempSettingsStore temp;
    const std::vector<GameItemAndCount> entries = {entry(GameItemTypeThreeOperators, 2), entry(GameItemTypeRemoveBlock, 1)};
    ASSERT_TRUE(Inventory::save(temp.store(), entries));
    engine::SettingsStore reopened;
    ASSERT_TRUE(reopened.open(temp.folder()));
    EXPECT_EQ(describe(Inventory::load(reopened)), "25:2 2:1");
}

TEST(Inventory, StagesBothKeysForOneCommitWithTheRestOfAnOperation) {
    TempSettingsStore temp;
    engine::SettingsStore& store = temp.store();
    const auto before = store.commitCount();
    Inventory::stage(store, {entry(GameItemTypeRemoveBlock, 1)});
    store.setInt(StoredKeys::NUM_OF_SILVERS_KEY, 3);
    EXPECT_EQ(store.commitCount(), before) << "staging writes nothing yet";
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.commitCount(), before + 1);
}

TEST(Inventory, LogsWhatItMendedAndWritesTheMendedInventoryBackOnSave) {
    TempSettingsStore temp;
    engine::SettingsStore& store = temp.store();
    const Bytes items = concat({record(3), record(12)});
    store.setBlob(StoredKeys::USER_ITEMS_KEY, items);
    store.setBlob(StoredKeys::USER_ITEMS_COUNT_KEY, counts({2, 5, 7}));
    std::vector<GameItemAndCount> loaded;
    {
        engine::LogCapture log;
        loaded = Inventory::load(store);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("1 unpaired dropped")) << log.lines()[0];
    }
    ASSERT_TRUE(Inventory::save(store, loaded));
    EXPECT_EQ(store.getBlob(StoredKeys::USER_ITEMS_KEY)->size(), 32u);
    EXPECT_EQ(store.getBlob(StoredKeys::USER_ITEMS_COUNT_KEY)->size(), 8u);
    engine::LogCapture quiet;
    EXPECT_EQ(describe(Inventory::load(store)), "3:2 12:5");
    EXPECT_TRUE(quiet.lines().empty()) << "a consistent inventory loads without a word";
}

}  // namespace
