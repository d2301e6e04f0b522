// Feeds arbitrary bytes to the inflater behind the compressed pictures embedded in particle
// files. Whatever the bytes it ends, never writes beyond its output limit, and inflates the same
// bytes to the same result every time (no state leaks from one stream into the next).

#include "engine/render/Gunzip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A small limit, so bombs and limit edges are reached within a short run.
    constexpr std::size_t kLimit = 1 << 16;
    const auto out = engine::gunzip(data, size, kLimit);
    if (out && out->size() > kLimit) std::abort();
    if (engine::gunzip(data, size, kLimit) != out) std::abort();
    // A limit of the exact size still fits; one byte less refuses.
    if (out && !out->empty()) {
        if (engine::gunzip(data, size, out->size()) != out) std::abort();
        if (engine::gunzip(data, size, out->size() - 1)) std::abort();
    }
    return 0;
}
