/*
 * Converts the inventory list to its two byte blobs and back. encode writes the fields without
 * checking them, while decode rebuilds each entry: kind and count come from the bytes, the other
 * fields from the catalogue, and the stored values of those fields serve only to count mismatches.
 * Integers and floats pass through the same pair of byte helpers, so both directions agree on byte
 * order.
 */
#include "items/InventoryCodec.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

// Writes the lowest byte first, so 300 becomes 44, 1, 0, 0, and returns the position after the
// last byte so that calls can be chained through a record.
std::uint8_t* putUint32(std::uint8_t* at, std::uint32_t bits) {
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<std::uint8_t>(bits >> shift);
    return at;
}

// Each byte is widened to unsigned before shifting; as a plain int, a top byte of 128 or more
// would reach the sign bit.
std::uint32_t getUint32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

std::int32_t getInt32(const std::uint8_t* bytes) { return static_cast<std::int32_t>(getUint32(bytes)); }

// Compares the stored float by its bits, so a NaN or a -0.0 never passes for the kind's value.
bool sameAttributes(const GameItem& stored, const GameItem& kind) {
    return stored.rarity == kind.rarity && stored.stars == kind.stars &&
           std::bit_cast<std::uint32_t>(stored.probability) == std::bit_cast<std::uint32_t>(kind.probability);
}

}  // namespace

InventoryCodec::Blobs InventoryCodec::encode(const std::vector<GameItemAndCount>& entries) {
    Blobs blobs;
    // Sized up front, so the write pointers taken below stay valid through the loop.
    blobs.items.resize(entries.size() * kRecordBytes);
    blobs.counts.resize(entries.size() * kCountBytes);
    std::uint8_t* record = blobs.items.data();
    std::uint8_t* count = blobs.counts.data();
    for (const GameItemAndCount& entry : entries) {
        record = putUint32(record, static_cast<std::uint32_t>(entry.item.type));
        record = putUint32(record, static_cast<std::uint32_t>(entry.item.rarity));
        record = putUint32(record, static_cast<std::uint32_t>(entry.item.stars));
        record = putUint32(record, std::bit_cast<std::uint32_t>(entry.item.probability));
        count = putUint32(count, static_cast<std::uint32_t>(entry.count));
    }
    return blobs;
}

InventoryCodec::Decoded InventoryCodec::decode(std::span<const std::uint8_t> items,
                                               std::span<const std::uint8_t> counts) {
    Decoded result;
    const std::size_t records = items.size() / kRecordBytes;
    const std::size_t countCount = counts.size() / kCountBytes;
    const std::size_t pairs = std::min(records, countCount);
    // With 50 item bytes and 8 count bytes there are 3 records and 2 counts: 2 pairs, 1 unpaired,
    // and 2 item bytes left over that set trailingBytes.
    result.unpaired = std::max(records, countCount) - pairs;
    result.trailingBytes = items.size() % kRecordBytes != 0 || counts.size() % kCountBytes != 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint8_t* r = items.data() + i * kRecordBytes;
        const auto type = static_cast<GameItemType>(getInt32(r));
        const std::int32_t count = getInt32(counts.data() + i * kCountBytes);
        // Must come before the merge below, whose overflow test relies on counts of at least 1.
        if (!GameItem::isKnownType(type) || count <= 0) {
            ++result.dropped;
            continue;
        }
        const GameItem stored{type, static_cast<GameItemRarity>(getInt32(r + 4)), getInt32(r + 8),
                              std::bit_cast<float>(getUint32(r + 12))};
        const GameItem kind = GameItem::itemForType(type);
        if (!sameAttributes(stored, kind)) ++result.repaired;
        const auto owned = std::find_if(result.entries.begin(), result.entries.end(),
                                        [type](const GameItemAndCount& e) { return e.item.type == type; });
        if (owned == result.entries.end()) {
            result.entries.push_back({kind, count});
            continue;
        }
        ++result.merged;
        constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
        // Tested by subtraction because the sum itself could overflow: with 2147483000 owned and
        // 1000 more, kMax - 1000 is 2147482647, which is less than the owned count, so the result
        // is kMax.
        owned->count = owned->count > kMax - count ? kMax : owned->count + count;
    }
    return result;
}
