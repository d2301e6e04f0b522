#pragma once
// Inflates gzip or zlib streams (the compressed images embedded in particle files).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The inflated bytes of a gzip (or raw zlib) stream; nullopt when it is damaged, truncated or
// would grow beyond `maxOutput` bytes (a guard against decompression bombs).
std::optional<std::vector<uint8_t>> gunzip(const uint8_t* data, size_t size, size_t maxOutput = 32u << 20);

}  // namespace engine
