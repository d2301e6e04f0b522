// Feeds arbitrary bytes as the two stored inventory blobs through the inventory load. The first
// two bytes choose where the rest splits into the item blob and the count blob. Whatever the
// bytes, the loaded inventory holds each known kind at most once, with a count of 1 or more and
// the catalogue's attributes, no kind or count that the stored pairs did not hold, and saving it
// and loading it again changes nothing.

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "items/Inventory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>

namespace {

std::int64_t int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint32_t bits = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                               std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto [items, counts] = fuzz::twoBlobs(data, size);

    engine::LogCapture quiet;  // the loader's line about mended blobs would flood the run
    fuzz::memoryStore().setBlob("USER_ITEMS_KEY", items);
    fuzz::memoryStore().setBlob("USER_ITEMS_COUNT_KEY", counts);
    const std::vector<GameItemAndCount> loaded = Inventory::load(fuzz::memoryStore());

    // What the stored pairs hold per kind, the positive counts added up.
    std::map<int, std::int64_t> stored;
    const std::size_t pairs = std::min(items.size() / 16, counts.size() / 4);
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::int64_t count = int32At(counts, i * 4);
        if (count > 0) stored[static_cast<int>(int32At(items, i * 16))] += count;
    }

    std::map<int, int> seen;
    for (const GameItemAndCount& e : loaded) {
        if (!GameItem::isKnownType(e.item.type) || e.count < 1) __builtin_trap();
        if (++seen[e.item.type] > 1) __builtin_trap();
        const GameItem kind = GameItem::itemForType(e.item.type);
        if (e.item.rarity != kind.rarity || e.item.stars != kind.stars || e.item.probability != kind.probability)
            __builtin_trap();
        const auto held = stored.find(e.item.type);
        if (held == stored.end() || e.count > held->second) __builtin_trap();  // never an item from nothing
    }

    // A mended inventory is a fixed point of save and load.
    Inventory::stage(fuzz::memoryStore(), loaded);
    const std::vector<GameItemAndCount> again = Inventory::load(fuzz::memoryStore());
    if (again.size() != loaded.size()) __builtin_trap();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (again[i].item.type != loaded[i].item.type || again[i].count != loaded[i].count) __builtin_trap();
    }
    return 0;
}
