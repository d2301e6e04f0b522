#pragma once
// A texture made from decoded pixels kept in memory. It can be drawn by any canvas: the upload to
// a canvas happens on first draw, so textures exist (and report their size) in tests with no
// renderer at all. Sizes are in pixels.

#include <cstddef>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

namespace backend { struct Surface; }

class ImageTexture final : public Texture {
public:
    // Takes ownership of `surface`; null gives null. Autoreleased.
    static ImageTexture* createWithSurface(backend::Surface* surface);
    // Decodes image file bytes (PNG); null, with a log line naming `what`, for damaged data.
    static ImageTexture* createWithImageData(const uint8_t* bytes, size_t size, const char* what);
    // A copy of straight-alpha RGBA pixels, `width` × `height`, rows top to bottom.
    static ImageTexture* createWithPixels(int width, int height, const uint8_t* rgba);

    int pixelWidth() const override;
    int pixelHeight() const override;
    // The backend::Surface holding the pixels (valid while this texture lives).
    void* backendHandle() const override { return surface_; }
    backend::Surface* surface() const { return surface_; }

private:
    explicit ImageTexture(backend::Surface* surface) : surface_(surface) {}
    ~ImageTexture() override;

    backend::Surface* surface_;  // owned
};

}  // namespace engine
