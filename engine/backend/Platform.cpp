/*
 * Starts SDL with its image and font libraries, and runs the engine's pictures, canvases, geometry
 * drawing and clock on it. A Surface keeps its pixels in main memory; drawing it uploads a texture
 * that stays cached in the surface until blendSurface changes the pixels, another canvas draws it
 * or it is destroyed. Serials of live canvases link the two, so a surface and a canvas may be
 * destroyed in either order. Reported failures return false or null and leave their reason in
 * g_error for lastError(). The globals are plain and unlocked, so calls belong on one thread.
 */
#include "engine/backend/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/Handles.h"
#include "engine/backend/ImageHeader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::backend {

namespace detail {

// SDL_image and SDL_ttf report through SDL's own error text, so this serves their failures too.
// Call it before another SDL call can replace that text.
void fail(const char* what) { setError(std::string(what) + ": " + SDL_GetError()); }

}  // namespace detail

using detail::fail;

// drawGeometry hands PixelVertex arrays to SDL as SDL_Vertex without copying; a change to either
// layout must stop the build here.
static_assert(sizeof(PixelVertex) == sizeof(SDL_Vertex), "PixelVertex must match SDL_Vertex");
static_assert(offsetof(PixelVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(PixelVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Nothing here clears it on success, so it means something only right after a call that failed.
std::string g_error;
bool g_started = false;
bool g_videoStarted = false;
// Starts at 1 so that a new Surface's textureCanvas of 0 matches no canvas. Serials are not
// reused, so a canvas allocated at a destroyed one's address is not taken for it.
uint64_t g_nextCanvasSerial = 1;
std::vector<uint64_t> g_liveCanvases;  // serials of canvases not yet destroyed


}  // namespace

void detail::setError(std::string message) { g_error = std::move(message); }

namespace {

// Asked before freeing a cached texture: once its canvas is gone the renderer has already freed
// it, and a second free would corrupt memory.
bool canvasAlive(uint64_t serial) {
    return std::find(g_liveCanvases.begin(), g_liveCanvases.end(), serial) != g_liveCanvases.end();
}

// A square of this side takes 16384 x 16384 x 4 bytes, which is 1 GiB.
constexpr int kMaxSurfaceSide = 16384;

}  // namespace

// [SECTION] Start-up

bool initialise() {
    // g_started is set only after every step has succeeded, so a call after a failure tries again.
    if (g_started) return true;
    // No SDL timer thread: the loops keep time with SDL_GetTicks and SDL_Delay, which need none,
    // and every exit would wait for the thread to wake and end.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) { fail("SDL_Init"); return false; }
    // IMG_Init returns the formats that are ready as bits, not an error code, so the PNG bit
    // itself is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) { fail("IMG_Init"); return false; }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) { fail("TTF_Init"); return false; }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    g_started = true;
    return true;
}

// An SDL_VIDEODRIVER set by the user is left for SDL to follow, so a run with "dummy" needs no
// display. Otherwise only drivers whose display variable is set are offered.
bool initialiseVideo() {
    if (!initialise()) return false;
    if (g_videoStarted) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) {
        // Left to itself SDL falls back to an offscreen driver: the game would run unseen.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* x11 = std::getenv("DISPLAY");
        // With both variables set this gives "wayland,x11", and SDL tries them in that order.
        std::string drivers = std::string(wayland && *wayland ? "wayland," : "") + (x11 && *x11 ? "x11" : "");
        if (drivers.empty()) {
            g_error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        // The list is not empty here, so if x11 is unset wayland is set, and the message below
        // does not build a string from null.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            // SDL says only that the driver is "not available"; the variable says which display.
            g_error = (x11 && *x11 ? "DISPLAY=" + std::string(x11) : "WAYLAND_DISPLAY=" + std::string(wayland)) +
                      " cannot be opened";
            return false;
        }
        g_videoStarted = true;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) { fail("SDL video"); return false; }
    g_videoStarted = true;
    return true;
}

// The font and image libraries close before the SDL they are built on. Clearing both flags lets
// initialise() and initialiseVideo() start everything again.
void shutdown() {
    if (!g_started) return;
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    g_started = g_videoStarted = false;
}

// The pointer is into g_error and may dangle once another failure is recorded; copy the text to
// keep it. It is "" before the first failure.
const char* lastError() { return g_error.c_str(); }

// [SECTION] Surfaces

namespace detail {

Surface* adopt(SDL_Surface* raw, const char* what) {
    if (!raw) { fail(what); return nullptr; }
    // Before the conversion, which allocates four bytes a pixel: a decoder whose format's header
    // was not judged beforehand may still have made a surface too large to take.
    if (raw->w <= 0 || raw->h <= 0 || raw->w > kMaxSurfaceSide || raw->h > kMaxSurfaceSide) {
        SDL_FreeSurface(raw);
        g_error = "image size out of range";
        return nullptr;
    }
    SDL_Surface* rgba = raw;
    // A surface already in RGBA32 is kept as it is, without a copy; otherwise the converted one
    // replaces it and the original is freed whether or not the conversion worked.
    if (raw->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!rgba) { fail("SDL_ConvertSurfaceFormat"); return nullptr; }
    }
    auto* s = new Surface;
    s->pixels = rgba;
    return s;
}

}  // namespace detail

using detail::adopt;

Surface* decodeImage(const uint8_t* bytes, size_t size) {
    // The upper limit is there because SDL_RWFromConstMem takes the size as an int.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) { g_error = "no image data"; return nullptr; }
    // Only the formats the game ships or embeds (PNG, JPEG, and TIFF in particle files), judged by
    // their header before anything is decoded: the decoder allocates the declared size before it
    // reads the data, SDL_image reads many more formats by their content whatever the file's
    // name, and damaged GIF, XCF and other pictures made it ask for terabytes or free memory it
    // never allocated.
    const auto declared = detail::isShippedImageFormat(bytes, size) ? detail::declaredImageSize(bytes, size)
                                                                     : std::nullopt;
    if (!declared) {
        g_error = "no PNG, JPEG or TIFF header, or one cut short";
        return nullptr;
    }
    if (declared->width == 0 || declared->height == 0 || declared->width > uint64_t(kMaxSurfaceSide) ||
        declared->height > uint64_t(kMaxSurfaceSide)) {
        g_error = "its header declares " + std::to_string(declared->width) + " x " +
                  std::to_string(declared->height) + " pixels, not 1 to " + std::to_string(kMaxSurfaceSide) +
                  " on a side";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    if (!rw) { fail("SDL_RWFromConstMem"); return nullptr; }
    // The 1 makes SDL_image close the stream, on failure too. A null result goes straight into
    // adopt(), which records the reason.
    Surface* surface = adopt(IMG_Load_RW(rw, 1), "IMG_Load");
    // SDL_image reads TIFF through libtiff's RGBA interface, which premultiplies by alpha; every
    // texture is drawn as straight alpha, so the colours are divided back here.
    const bool tiff = size >= 4 && ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
                                    (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42));
    if (surface && tiff) {
        SDL_Surface* px = surface->pixels;
        for (int y = 0; y < px->h; ++y) {
            uint8_t* p = static_cast<uint8_t*>(px->pixels) + size_t(y) * size_t(px->pitch);
            for (int x = 0; x < px->w; ++x, p += 4) {
                const unsigned a = p[3];
                // Alpha 0 would divide by zero and has no colour left to recover; at 255 the
                // division changes nothing.
                if (a == 0 || a == 255) continue;
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. The cap holds values larger than their alpha at 255.
                for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255u, (p[c] * 255u + a / 2) / a));
            }
        }
    }
    return surface;
}

Surface* createSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        g_error = "surface size out of range";
        return nullptr;
    }
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Starts the surface as transparent black. A failed creation skips this and is reported by
    // adopt().
    if (raw) SDL_memset(raw->pixels, 0, size_t(raw->pitch) * size_t(raw->h));
    return adopt(raw, "SDL_CreateRGBSurface");
}

// `stride` is in bytes, and `rgba` must hold `height` rows of it. Rows are copied one at a time
// because the surface's pitch may differ from the stride.
Surface* createSurfaceFromPixels(int width, int height, const uint8_t* rgba, int stride) {
    Surface* s = createSurface(width, height);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels->pixels) + size_t(y) * size_t(s->pixels->pitch),
                    rgba + size_t(y) * size_t(stride), size_t(width) * 4);
    }
    return s;
}

void destroySurface(Surface* surface) {
    if (!surface) return;
    // The texture goes first and only while its canvas lives; the pixels belong to the surface
    // alone and are freed in any case.
    if (surface->texture && canvasAlive(surface->textureCanvas)) SDL_DestroyTexture(surface->texture);
    SDL_FreeSurface(surface->pixels);
    delete surface;
}

int surfaceWidth(const Surface* surface) { return surface ? surface->pixels->w : 0; }
int surfaceHeight(const Surface* surface) { return surface ? surface->pixels->h : 0; }
const uint8_t* surfacePixels(const Surface* surface) {
    return surface ? static_cast<const uint8_t*>(surface->pixels->pixels) : nullptr;
}
int surfaceStride(const Surface* surface) { return surface ? surface->pixels->pitch : 0; }

// Draws `source` over `target` with its top left corner at (x, y), both in straight alpha. Parts
// outside the target are cut off, so x and y may be negative.
void blendSurface(const Surface* source, Surface* target, int x, int y) {
    if (!source || !target) return;
    const SDL_Surface* s = source->pixels;
    SDL_Surface* d = target->pixels;
    // The overlap in target coordinates: at x = -3 drawing starts in target column 0 and reads
    // from source column 3.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(d->w, x + s->w), y1 = std::min(d->h, y + s->h);
    for (int ty = y0; ty < y1; ++ty) {
        const uint8_t* sp = static_cast<const uint8_t*>(s->pixels) + size_t(ty - y) * size_t(s->pitch) + size_t(x0 - x) * 4;
        uint8_t* dp = static_cast<uint8_t*>(d->pixels) + size_t(ty) * size_t(d->pitch) + size_t(x0) * 4;
        for (int tx = x0; tx < x1; ++tx, sp += 4, dp += 4) {
            unsigned sa = sp[3];
            // Skipping clear pixels leaves the target's as they are and also keeps outA, the
            // divisor below, from being zero.
            if (sa == 0) continue;
            unsigned da = dp[3];
            unsigned outA = sa + da * (255 - sa) / 255;
            for (int c = 0; c < 3; ++c) {
                dp[c] = uint8_t((sp[c] * sa * 255 + dp[c] * da * (255 - sa)) / (outA * 255));
            }
            dp[3] = uint8_t(outA);
        }
    }
    // The uploaded copy no longer matches the pixels. When its canvas is gone only the pointer
    // needs dropping.
    if (target->texture && canvasAlive(target->textureCanvas)) SDL_DestroyTexture(target->texture);
    target->texture = nullptr;  // re-uploaded on next draw
}

// Outside the surface, or without one, the answer is transparent black, which a caller cannot tell
// from a clear pixel.
Color4B surfacePixel(const Surface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->pixels->w || y >= surface->pixels->h) return {0, 0, 0, 0};
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels->pixels) + size_t(y) * size_t(surface->pixels->pitch) + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool savePng(const Surface* surface, const std::string& path) {
    if (!surface) { g_error = "no surface"; return false; }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) { g_error = std::strerror(errno); return false; }
    // The last bytes reach the disk only when the file is closed: a full disk may show only there.
    errno = 0;
    // The 0 leaves the stream open, so that closing it below gives a result of its own.
    const bool encoded = IMG_SavePNG_RW(surface->pixels, file, 0) == 0;
    // Taken before the close, which may overwrite errno: the first failure is the one to report.
    int why = errno;
    const bool closed = SDL_RWclose(file) == 0;
    if (!why) why = errno;
    if (encoded && closed) return true;
    // When neither step set errno the failure came from the encoder or SDL, so SDL's text is used.
    g_error = why ? std::strerror(why) : SDL_GetError();
    // No half picture left behind (only a file of ours: never a device such as /dev/full).
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
}

// [SECTION] Canvases

namespace {

// The one place a canvas gets its serial; a canvas that skipped it would count as dead, and its
// cached textures would not be freed one by one.
Canvas* registerCanvas(Canvas* c) {
    c->serial = g_nextCanvasSerial++;
    g_liveCanvases.push_back(c->serial);
    SDL_SetRenderDrawBlendMode(c->renderer, SDL_BLENDMODE_BLEND);
    return c;
}

}  // namespace

Canvas* createWindowCanvas(Window* window, bool vsync) {
    if (!window) { g_error = "no window"; return nullptr; }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window->window, -1, flags);
    // The second try asks for no flags at all, so vsync is not requested here even when `vsync` is
    // true.
    if (!r) r = SDL_CreateRenderer(window->window, -1, 0);  // software fallback
    if (!r) { fail("SDL_CreateRenderer"); return nullptr; }
    auto* c = new Canvas;
    c->renderer = r;
    c->window = window->window;
    return registerCanvas(c);
}

// Needs only initialise(), not initialiseVideo(), so it works without a display: SDL's software
// renderer draws into a plain surface.
Canvas* createOffscreenCanvas(int width, int height) {
    if (!initialise()) return nullptr;
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        g_error = "canvas size out of range";
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) { fail("SDL_CreateRGBSurface"); return nullptr; }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) { fail("SDL_CreateSoftwareRenderer"); SDL_FreeSurface(target); return nullptr; }
    auto* c = new Canvas;
    c->renderer = r;
    // The renderer draws straight into this surface, so the canvas keeps it and destroyCanvas
    // frees it after the renderer.
    c->target = target;
    return registerCanvas(c);
}

void destroyCanvas(Canvas* canvas) {
    if (!canvas) return;
    // Unregistered so that surfaces still pointing at textures of this canvas leave them alone
    // from now on.
    g_liveCanvases.erase(std::remove(g_liveCanvases.begin(), g_liveCanvases.end(), canvas->serial),
                         g_liveCanvases.end());
    SDL_DestroyRenderer(canvas->renderer);  // frees every texture uploaded to it
    if (canvas->target) SDL_FreeSurface(canvas->target);
    delete canvas;
}

// Measures the renderer's output in pixels, which can exceed the window's size on high-density
// screens. Either pointer may be null; a null canvas gives 0 x 0.
void canvasSize(const Canvas* canvas, int* width, int* height) {
    int w = 0, h = 0;
    if (canvas) SDL_GetRendererOutputSize(canvas->renderer, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void clearCanvas(Canvas* canvas, Color4B color) {
    // The clip stays off after the clear, so a caller that wants one must call setClip again.
    SDL_RenderSetClipRect(canvas->renderer, nullptr);
    SDL_SetRenderDrawColor(canvas->renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(canvas->renderer);
}

void setClip(Canvas* canvas, const PixelRect* clip) {
    if (!clip) { SDL_RenderSetClipRect(canvas->renderer, nullptr); return; }
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(canvas->renderer, &r);
}

namespace {

SDL_Texture* textureFor(Canvas* canvas, Surface* surface) {
    // Compared by serial, not by address. A surface drawn by turns on two canvases is uploaded
    // again at each switch.
    if (surface->texture && surface->textureCanvas == canvas->serial) return surface->texture;
    if (surface->texture && canvasAlive(surface->textureCanvas)) SDL_DestroyTexture(surface->texture);
    surface->texture = SDL_CreateTextureFromSurface(canvas->renderer, surface->pixels);
    surface->textureCanvas = canvas->serial;
    // The surface now holds a null texture, so the next draw tries the upload again.
    if (!surface->texture) { fail("SDL_CreateTextureFromSurface"); return nullptr; }
    SDL_SetTextureScaleMode(surface->texture, SDL_ScaleModeLinear);
    return surface->texture;
}

}  // namespace

// Draws indexed triangles, textured when `texture` is given and in plain vertex colours otherwise.
// `canvas` must not be null, and 16-bit indices reach at most 65536 vertices.
bool drawGeometry(Canvas* canvas, Surface* texture, const PixelVertex* vertices, int vertexCount,
                  const uint16_t* indices, int indexCount, Blend blend) {
    SDL_Texture* t = nullptr;
    if (texture) {
        t = textureFor(canvas, texture);
        if (!t) return false;
        // A composed mode the renderer turns down after all is drawn with the nearest SDL mode.
        if (SDL_SetTextureBlendMode(t, detail::sdlBlendFor(canvas, blend)) != 0) {
            // The mode is set at each draw because it lives in the cached texture, which may still
            // carry the previous draw's.
            SDL_SetTextureBlendMode(t, detail::sdlBlendFor(blend));
        }
    } else if (SDL_SetRenderDrawBlendMode(canvas->renderer, detail::sdlBlendFor(canvas, blend)) != 0) {
        SDL_SetRenderDrawBlendMode(canvas->renderer, detail::sdlBlendFor(blend));
    }
    const auto* sdl = reinterpret_cast<const SDL_Vertex*>(vertices);
    // Position, colour and texture coordinate are passed as three pointers into the same array,
    // each stepping by a whole vertex.
    int rc = SDL_RenderGeometryRaw(canvas->renderer, t, &sdl->position.x, sizeof(SDL_Vertex),
                                   &sdl->color, sizeof(SDL_Vertex), &sdl->tex_coord.x, sizeof(SDL_Vertex),
                                   vertexCount, indices, indexCount, sizeof(uint16_t));
    if (rc != 0) { fail("SDL_RenderGeometry"); return false; }
    return true;
}

// Copies the canvas into a new surface that the caller must destroy. The clip is lifted for the
// read and not put back.
Surface* readCanvas(Canvas* canvas) {
    int w = 0, h = 0;
    canvasSize(canvas, &w, &h);
    Surface* out = createSurface(w, h);
    if (!out) return nullptr;
    SDL_RenderSetClipRect(canvas->renderer, nullptr);
    if (SDL_RenderReadPixels(canvas->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels->pixels,
                             out->pixels->pitch) != 0) {
        fail("SDL_RenderReadPixels");
        destroySurface(out);
        return nullptr;
    }
    return out;
}

void present(Canvas* canvas) {
    // Offscreen canvases have no window to show, so for them this does nothing.
    if (canvas && canvas->window) SDL_RenderPresent(canvas->renderer);
}

void finishCanvas(Canvas* canvas) {
    if (!canvas) return;
    const SDL_Rect one{0, 0, 1, 1};
    uint8_t pixel[4];
    // Reading a pixel back makes SDL run its queued drawing and wait for the result; the pixel
    // itself is not used.
    SDL_RenderReadPixels(canvas->renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

// [SECTION] Time

double seconds() {
    // Set by the first call, so time counts from there and that call returns about 0.
    static const Uint64 start = SDL_GetPerformanceCounter();
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

void sleepSeconds(double s) {
    // Cut to whole milliseconds: 0.0165 waits 16 ms and 0.0004 asks for 0. Zero and negative times
    // return at once.
    if (s > 0) SDL_Delay(Uint32(s * 1000.0));
}

}  // namespace engine::backend
