#pragma once
// The size a picture's header declares, read before anything is decoded: a damaged or hostile
// header can claim a size whose pixels would not fit in memory, and the decoder allocates them
// before it finds out that the data is missing. Standard C++ only.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine::backend::detail {

struct DeclaredSize {
    uint64_t width = 0;
    uint64_t height = 0;
};

// The width and height declared by a PNG, JPEG, GIF, BMP, TIFF, WebP or QOI header at the start
// of `bytes`; nullopt when the bytes are none of these or the header is cut short (the decoder
// then judges them as it always has).
std::optional<DeclaredSize> declaredImageSize(const uint8_t* bytes, size_t size);

// True when `bytes` start like a PNG, a JPEG or a TIFF: the formats the game ships or embeds.
bool isShippedImageFormat(const uint8_t* bytes, size_t size);

}  // namespace engine::backend::detail
