#pragma once
// The player's items: one entry per kind owned, in the order they were first won, kept in the
// settings store under "USER_ITEMS_KEY" and "USER_ITEMS_COUNT_KEY" (layout in InventoryCodec.h).
// One inventory for the whole game, whichever play mode shows it. The two keys are always
// written in the same store transaction, so a killed process finds the old pair or the new one.

#include <vector>

#include "items/InventoryCodec.h"

namespace engine {
class SettingsStore;
}

class Inventory {
public:
    // The stored entries (none when nothing is stored). Damaged blobs are mended as
    // InventoryCodec::decode says, with one log line naming what was dropped or repaired; the
    // next save writes the mended inventory back.
    static std::vector<GameItemAndCount> load(const engine::SettingsStore& store);
    // Puts both blobs of `entries` into the store without flushing, so a caller can commit them
    // with the rest of its operation.
    static void stage(engine::SettingsStore& store, const std::vector<GameItemAndCount>& entries);
    // stage, then flush. Returns whether the commit reached the disk.
    static bool save(engine::SettingsStore& store, const std::vector<GameItemAndCount>& entries);

    // One more of kind `type`: the owned entry's count rises in place (never past the int32
    // maximum), or a new entry of the catalogue's item with count 1 goes to the bottom. A type
    // outside 0..28 changes nothing and returns false.
    static bool add(std::vector<GameItemAndCount>& entries, GameItemType type);
    // One fewer of kind `type`: the first entry of that kind loses one and leaves the list at 0,
    // the entries behind it moving up. Returns false (nothing changes) when none is owned.
    static bool spend(std::vector<GameItemAndCount>& entries, GameItemType type);
};
