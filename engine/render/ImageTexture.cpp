/*
 * Wraps decoded pixels in a texture that owns their surface. Image bytes and raw pixels are first
 * turned into a surface, then both go through createWithSurface, which passes a null on and
 * autoreleases the new object. The surface is destroyed with the texture.
 */
#include "engine/render/ImageTexture.h"

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"

namespace engine {

ImageTexture* ImageTexture::createWithSurface(backend::Surface* surface) {
    if (!surface) return nullptr;
    auto* texture = new ImageTexture(surface);
    texture->autorelease();
    return texture;
}

ImageTexture* ImageTexture::createWithImageData(const uint8_t* bytes, size_t size, const char* what) {
    backend::Surface* s = backend::decodeImage(bytes, size);
    if (!s) {
        log("image %s could not be decoded (%s); it is ignored", what, backend::lastError());
        return nullptr;
    }
    return createWithSurface(s);
}

ImageTexture* ImageTexture::createWithPixels(int width, int height, const uint8_t* rgba) {
    // The last argument is the bytes per row: four per pixel with no padding, so a 10 pixel wide
    // image has rows of 40.
    return createWithSurface(backend::createSurfaceFromPixels(width, height, rgba, width * 4));
}

ImageTexture::~ImageTexture() { backend::destroySurface(surface_); }

int ImageTexture::pixelWidth() const { return backend::surfaceWidth(surface_); }
int ImageTexture::pixelHeight() const { return backend::surfaceHeight(surface_); }

}  // namespace engine
