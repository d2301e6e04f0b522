/*
 * Loads, changes and saves the player's list of owned items. The list itself lives with the
 * caller: load builds it from two blobs, add and spend edit it in memory, and no change reaches
 * the store until the caller passes the list to stage or save.
 */
#include "items/Inventory.h"

#include <algorithm>
#include <limits>

#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Gives the first entry of the kind, or end. A push_back or erase on the list can invalidate the
// iterator.
std::vector<GameItemAndCount>::iterator find(std::vector<GameItemAndCount>& entries, GameItemType type) {
    return std::find_if(entries.begin(), entries.end(), [type](const GameItemAndCount& e) { return e.item.type == type; });
}

}  // namespace

std::vector<GameItemAndCount> Inventory::load(const engine::SettingsStore& store) {
    const std::vector<std::uint8_t> items = store.getBlob(StoredKeys::USER_ITEMS_KEY).value_or(std::vector<std::uint8_t>{});
    const std::vector<std::uint8_t> counts =
        store.getBlob(StoredKeys::USER_ITEMS_COUNT_KEY).value_or(std::vector<std::uint8_t>{});
    InventoryCodec::Decoded decoded = InventoryCodec::decode(items, counts);
    if (!decoded.isClean()) {
        engine::log("inventory: stored items mended (%zu item bytes, %zu count bytes): %zu unpaired dropped, "
                    "%zu unknown or empty dropped, %zu repaired, %zu merged%s",
                    items.size(), counts.size(), decoded.unpaired, decoded.dropped, decoded.repaired,
                    decoded.merged, decoded.trailingBytes ? ", partial bytes ignored" : "");
    }
    // The member of a local struct would be copied on return without the explicit move.
    return std::move(decoded.entries);
}

void Inventory::stage(engine::SettingsStore& store, const std::vector<GameItemAndCount>& entries) {
    // Both blobs come from one encode call, so item i and count i belong to the same entry.
    const InventoryCodec::Blobs blobs = InventoryCodec::encode(entries);
    store.setBlob(StoredKeys::USER_ITEMS_KEY, blobs.items);
    store.setBlob(StoredKeys::USER_ITEMS_COUNT_KEY, blobs.counts);
}

bool Inventory::save(engine::SettingsStore& store, const std::vector<GameItemAndCount>& entries) {
    stage(store, entries);
    return store.flush();
}

bool Inventory::add(std::vector<GameItemAndCount>& entries, GameItemType type) {
    if (!GameItem::isKnownType(type)) return false;
    const auto owned = find(entries, type);
    if (owned == entries.end()) {
        entries.push_back({GameItem::itemForType(type), 1});
    } else if (owned->count < std::numeric_limits<std::int32_t>::max()) {
        // At the maximum the count stays put, yet add still returns true.
        ++owned->count;
    }
    return true;
}

bool Inventory::spend(std::vector<GameItemAndCount>& entries, GameItemType type) {
    const auto owned = find(entries, type);
    if (owned == entries.end()) return false;
    // A count of 1 drops to 0 and the entry goes, so spending leaves no empty entry to be saved.
    if (--owned->count <= 0) entries.erase(owned);
    return true;
}
