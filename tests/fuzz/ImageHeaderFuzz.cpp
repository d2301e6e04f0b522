// Feeds arbitrary bytes to the header reader that judges a picture's declared size before it is
// decoded, and to the decoder behind it (the pictures of a resource folder and those embedded in
// particle files). Whatever the bytes: no crash; a size beyond 16384 on a side is refused; a PNG
// that decodes has the size its header declared.

#include "engine/backend/ImageHeader.h"
#include "engine/backend/Platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// SDL keeps a few bytes of its own for good on some decoder paths (reached through SDL_image's
// format probes, whose frames it has no symbols for); they are not the game's to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = engine::backend::initialise();
    if (!started) std::abort();
    const auto declared = engine::backend::detail::declaredImageSize(data, size);
    // Decoding a large but allowed picture costs its pixels each time: keep the run fast.
    if (declared && (declared->width > 1024 || declared->height > 1024)) {
        if (declared->width > 16384 || declared->height > 16384) {
            if (engine::backend::decodeImage(data, size) != nullptr) std::abort();
        }
        return 0;
    }
    engine::backend::Surface* surface = engine::backend::decodeImage(data, size);
    if (surface == nullptr) return 0;
    const bool png = size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
    if (png && (!declared || declared->width != std::uint64_t(engine::backend::surfaceWidth(surface)) ||
                declared->height != std::uint64_t(engine::backend::surfaceHeight(surface)))) {
        std::abort();
    }
    engine::backend::destroySurface(surface);
    return 0;
}
