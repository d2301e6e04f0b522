#pragma once
// The stored inventory's byte layout: two blobs written together, no header, every field 32 bits
// little-endian whatever the host's byte order. The item blob holds one 16-byte record per entry
// (type, rarity, stars as signed integers, probability as an IEEE float); the count blob holds
// the entries' counts, one signed integer each, in the same order.
// Decoding trusts nothing: the blobs may be damaged, cut short by a killed process, or written by
// another version. What it reads is always an inventory the game can show and spend.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "items/GameItem.h"

// One inventory entry: an item kind the player owns and how many (1 or more while it exists).
struct GameItemAndCount {
    GameItem item;
    std::int32_t count = 0;
};

class InventoryCodec {
public:
    static constexpr std::size_t kRecordBytes = 16;
    static constexpr std::size_t kCountBytes = 4;

    struct Blobs {
        std::vector<std::uint8_t> items;
        std::vector<std::uint8_t> counts;
    };

    // What a decode found besides the entries, so the loader can say what it mended.
    struct Decoded {
        std::vector<GameItemAndCount> entries;
        std::size_t unpaired = 0;   // records or counts beyond the shorter blob, dropped
        std::size_t dropped = 0;    // pairs of an unknown kind or a count of 0 or less
        std::size_t repaired = 0;   // records whose rarity, stars or probability were not the kind's
        std::size_t merged = 0;     // later pairs of a kind already read, added to its count
        bool trailingBytes = false; // a blob's length is not a whole number of fields

        bool isClean() const { return !unpaired && !dropped && !repaired && !merged && !trailingBytes; }
    };

    // Both blobs of `entries`, in order, fields exactly as they are.
    static Blobs encode(const std::vector<GameItemAndCount>& entries);

    // The entries the blobs describe. Record i pairs with count i for the first min(records,
    // counts) of each; the rest is dropped. A pair of a kind outside 0..28 or with a count of 0 or
    // less is dropped; a record whose other fields differ from its kind's catalogue values gets
    // the catalogue's; a kind read twice keeps its first place and adds the later count (never
    // past the int32 maximum). The spans are read during the call only.
    static Decoded decode(std::span<const std::uint8_t> items, std::span<const std::uint8_t> counts);
};
