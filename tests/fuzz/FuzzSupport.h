#pragma once
// Helpers the fuzz targets share: the in-memory settings store they write to (one for the
// process, like the game's), and one input cut into two stored blobs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/platform/SettingsStore.h"

namespace fuzz {

inline engine::SettingsStore& memoryStore() {
    static engine::SettingsStore* store = [] {
        auto* made = new engine::SettingsStore();  // lives for the process, like the game's
        made->openInMemory();
        return made;
    }();
    return *store;
}

// The bytes after the first two, cut where those two bytes (little-endian, modulo the rest's
// length + 1) say: every split of every rest is reachable. `size` must be 2 or more.
inline std::pair<std::span<const std::uint8_t>, std::span<const std::uint8_t>> twoBlobs(const std::uint8_t* data,
                                                                                       std::size_t size) {
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    const std::size_t split = (std::size_t{data[0]} | std::size_t{data[1]} << 8) % (rest.size() + 1);
    return {rest.first(split), rest.subspan(split)};
}

}  // namespace fuzz
