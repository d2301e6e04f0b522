#pragma once
// The seam between the engine and SDL: the only header whose implementation includes SDL.
// Everything here is plain C++ over opaque handles. Pixels are 8-bit RGBA, rows top to bottom;
// pixel coordinates have y pointing down. A function that can fail returns null or false and
// leaves the reason in lastError(). Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine::backend {

struct Surface;  // decoded pixels in memory, uploaded lazily to the canvas that draws them
struct Canvas;   // a place to draw: a window's renderer or an offscreen software surface
struct Window;
struct Font;     // one face at one pixel size (and outline width)

// [SECTION] Start-up
// Starts the parts of SDL that need no display (events, timers, image decoding, fonts).
// Idempotent; false when a library refused to start.
bool initialise();
// Starts the video subsystem; false when there is no display to open a window on. Unless
// SDL_VIDEODRIVER names a driver, only a real display counts (Wayland when WAYLAND_DISPLAY is
// set, X11 when DISPLAY is), never SDL's invisible offscreen fallback; lastError() then says
// which display could not be reached.
bool initialiseVideo();
// Shuts SDL down; every handle must have been destroyed first.
void shutdown();
// The last failure reported by SDL or by this seam. Valid until the next backend call.
const char* lastError();

// [SECTION] Surfaces
// Decodes PNG, JPEG or TIFF from memory; null for damaged data, any other format, or a header
// declaring no pixels or more than 16384 on a side (refused before decoding). The pixels are
// straight alpha whatever the format: TIFF, which SDL_image hands over premultiplied, is divided
// back by its alpha.
Surface* decodeImage(const uint8_t* bytes, size_t size);
// A fully transparent surface of the given pixel size; null for sizes of 0 or above 16384.
Surface* createSurface(int width, int height);
// Wraps RGBA pixels (copied), `stride` bytes per row.
Surface* createSurfaceFromPixels(int width, int height, const uint8_t* rgba, int stride);
void destroySurface(Surface* surface);
int surfaceWidth(const Surface* surface);
int surfaceHeight(const Surface* surface);
// Composites `source` over `target` at (x, y) (pixels, top-left; straight alpha, source-over).
void blendSurface(const Surface* source, Surface* target, int x, int y);
// The pixel rows (RGBA, `surfaceStride` bytes per row); valid until the surface is destroyed.
const uint8_t* surfacePixels(const Surface* surface);
int surfaceStride(const Surface* surface);
// Reads one pixel (tests and tools). Outside the surface reads transparent black.
Color4B surfacePixel(const Surface* surface, int x, int y);
bool savePng(const Surface* surface, const std::string& path);

// [SECTION] Canvases
// The window's default (accelerated) renderer; null when none can be made.
Canvas* createWindowCanvas(Window* window, bool vsync);
// A software renderer drawing into memory, for tests and headless screenshots.
Canvas* createOffscreenCanvas(int width, int height);
void destroyCanvas(Canvas* canvas);
// The canvas's drawable size in pixels (the window's may change when it is resized).
void canvasSize(const Canvas* canvas, int* width, int* height);
void clearCanvas(Canvas* canvas, Color4B color);

// A vertex in pixels, laid out as SDL_Vertex so batches go to SDL without copying.
struct PixelVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};
// A blend as GL's pair of factors, by GL's numbers (ONE = 1, SRC_ALPHA = 0x302, ...), on
// straight-alpha colours unless `premultiplied` says the pair was written for colours multiplied
// by their alpha. The defaults are source-over.
struct Blend {
    uint16_t source = 0x0302;       // SRC_ALPHA
    uint16_t destination = 0x0303;  // ONE_MINUS_SRC_ALPHA
    bool premultiplied = false;
};
// SDL's own modes, which every canvas draws.
enum class BuiltinBlend : uint8_t { BlendAlpha, BlendAdditive, BlendNone, BlendModulate, BlendMultiply };
struct BlendFallback {
    BuiltinBlend mode = BuiltinBlend::BlendAlpha;
    bool exact = false;  // the same colours as the pair, not only the nearest look
};
// The SDL mode that draws `blend`: its exact equivalent where one exists (source-over for
// SRC_ALPHA/ONE_MINUS_SRC_ALPHA and for a premultiplied ONE/ONE_MINUS_SRC_ALPHA, additive for
// SRC_ALPHA/ONE and a premultiplied ONE/ONE, ...), otherwise the nearest, with `exact` false.
BlendFallback builtinBlendFor(const Blend& blend);
// True when `canvas` draws `blend` exactly: with an SDL mode that is its equivalent, or as a
// blend mode composed from the pair, which GL and GLES renderers take and the software one refuses.
bool canvasBlendsExactly(Canvas* canvas, const Blend& blend);
// The name of the renderer drawing `canvas` ("opengl", "opengles2", "software", ...).
std::string canvasDriverName(const Canvas* canvas);
// Clipping in pixels; null turns clipping off. A clip of zero area draws nothing.
struct PixelRect { int x, y, w, h; };
void setClip(Canvas* canvas, const PixelRect* clip);
// Draws indexed triangles, textured by `texture` (uploaded to this canvas on first use) or flat
// when it is null. Texture sampling is linear. The blend is SDL's exact equivalent of the pair
// where there is one, else the pair composed as a custom mode where the canvas takes it, else
// the nearest SDL mode. False when SDL refused the batch.
bool drawGeometry(Canvas* canvas, Surface* texture, const PixelVertex* vertices, int vertexCount,
                  const uint16_t* indices, int indexCount, Blend blend);
// Copies what has been drawn so far into a new surface (before present). Null on failure.
Surface* readCanvas(Canvas* canvas);
// Shows the frame (window canvases; nothing for offscreen ones).
void present(Canvas* canvas);
// Waits until the canvas has finished drawing what was submitted (a GL driver draws on its own
// threads, after the calls return): reads one pixel back. For measurements only.
void finishCanvas(Canvas* canvas);

// [SECTION] Windows
// Bits per channel the next window's drawing surface asks for (used by GL-backed renderers).
void setSurfaceBits(int red, int green, int blue, int alpha, int depth, int stencil);
// A resizable window of the given size in screen points; null when none can be opened.
Window* createWindow(const char* title, int width, int height);
void destroyWindow(Window* window);
// The main display's area in screen points less its panels and docks; false when unknown.
bool usableDisplayArea(int* width, int* height);

// [SECTION] Input and window events, translated to the engine's own records
enum class EventKind : uint8_t {
    Quit, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp,
    Resized, Minimised, Restored, FocusGained, FocusLost,
    Exposed,  // the window must be drawn again (uncovered, shown)
    // A finger on a touch screen (`finger` tells fingers apart; x, y in canvas pixels).
    FingerDown, FingerMove, FingerUp,
    // The system's own lifecycle (phones): the app is leaving the screen / is back on it.
    WillEnterBackground, DidEnterForeground,
};
// Keys the engine cares about. Letters and digits arrive as their lower-case ASCII codes.
enum KeyId : int {
    KeyIdUnknown = 0,
    KeyIdEscape = 256, KeyIdBack, KeyIdEnter, KeyIdSpace, KeyIdBackspace, KeyIdTab,
    KeyIdLeft, KeyIdRight, KeyIdUp, KeyIdDown,
};
struct InputEvent {
    EventKind kind = EventKind::Quit;
    int x = 0, y = 0;     // pointer position in canvas pixels (PointerDown/Move/Up), new size (Resized)
    int key = KeyIdUnknown;  // KeyDown/KeyUp
    bool repeat = false;     // KeyDown sent again while the key is held
    int64_t finger = 0;      // FingerDown/Move/Up: the finger's id, stable while it touches
    bool fromTouch = false;  // a Pointer event the system made from a finger (also sent as Finger*)
};
// Takes the next pending event; false when none is waiting. Pointer positions are scaled from
// window points to the canvas's pixels when the two differ (high-density displays).
bool pollEvent(Window* window, Canvas* canvas, InputEvent* out);
// Sleeps until an event is waiting (left for pollEvent) or `seconds` have passed; false on timeout.
bool waitForEvent(double seconds);
// True once the process was asked to end (SIGTERM or SIGINT, which SDL turns into its quit
// event), also in runs that poll no events (headless). The request is left in the queue.
bool quitRequested();

// [SECTION] Phones: a full-screen window, the app's private folder, the packaged files
// A window covering the whole screen at the device's size; null when none can be opened.
Window* createFullscreenWindow(const char* title);
// The folder where the system lets the app keep its own files ("" when it gives none): the
// internal storage of the app on Android, SDL's per-user folder for the game elsewhere.
std::string appDataFolder();
// Reads a file through SDL's file streams, which on Android read the package's assets for a
// relative path. False when it cannot be opened or read; `out` then holds nothing.
bool readStreamFile(const std::string& path, std::vector<uint8_t>* out);
// True when readStreamFile would find `path` (it is opened and closed again).
bool streamFileExists(const std::string& path);

// [SECTION] Time
// Seconds since an arbitrary start, from the high-resolution counter.
double seconds();
void sleepSeconds(double s);

// [SECTION] Fonts
// Opens a TrueType face from memory (the bytes are copied and kept). `pixelSize` is the em size
// in pixels; `outline` > 0 makes a face whose glyphs are stroked that many pixels wide.
Font* openFont(const uint8_t* bytes, size_t size, int pixelSize, int outline);
// Opens a face straight from a file outside the resource folders (the system font).
Font* openFontFile(const std::string& path, int pixelSize, int outline);
void closeFont(Font* font);
// Recommended distance between baselines, in pixels.
int fontLineSkip(const Font* font);
int fontHeight(const Font* font);
// Width and height in pixels of one line of UTF-8 text; false on invalid text.
bool measureText(Font* font, const char* utf8, int* width, int* height);
// One line of UTF-8 text in white, antialiased, on transparent pixels. Null for empty text.
Surface* renderText(Font* font, const char* utf8);

}  // namespace engine::backend
