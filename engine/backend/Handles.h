#pragma once
// What the backend's opaque handles hold, and the error helpers its files share. Included by the
// backend's own .cpp files only (the one place SDL's types may appear); the rest of the engine
// sees Platform.h.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"

namespace engine::backend {

struct Surface {
    SDL_Surface* pixels = nullptr;  // always SDL_PIXELFORMAT_RGBA32
    // The upload for the one canvas that drew it last. SDL frees a renderer's textures with the
    // renderer, so the pointer is used (and freed) only while that canvas is alive.
    SDL_Texture* texture = nullptr;
    uint64_t textureCanvas = 0;
};

struct Canvas {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen canvases only
    SDL_Window* window = nullptr;   // window canvases only (borrowed)
    uint64_t serial = 0;
    int8_t takesComposedModes = -1;  // whether the renderer takes composed blend modes; -1 not yet asked
};

struct Window {
    SDL_Window* window = nullptr;
};

struct Font {
    std::vector<uint8_t> bytes;  // TTF reads glyphs from these for as long as the font is open
    TTF_Font* font = nullptr;
};

namespace detail {

// Sets what lastError() says.
void setError(std::string message);
// Records SDL's own reason for lastError() as "what: reason".
void fail(const char* what);
// Takes `raw` (owned; freed on failure) as a Surface in RGBA32; null, with the reason, when `raw`
// is null, cannot be converted or is too large.
Surface* adopt(SDL_Surface* raw, const char* what);
// The SDL mode `canvas` draws `blend` with (see drawGeometry), and SDL's nearest own mode.
SDL_BlendMode sdlBlendFor(Canvas* canvas, const Blend& blend);
SDL_BlendMode sdlBlendFor(const Blend& blend);

}  // namespace detail

}  // namespace engine::backend
