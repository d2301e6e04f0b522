// The display and its windows: opening them, the display's usable size, waiting for events.
#include "engine/backend/Handles.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/Platform.h"

namespace engine::backend {

// Asks about display 0 only. The outputs are written only on success, so a caller's defaults
// survive a false return.
bool usableDisplayArea(int* width, int* height) {
    SDL_Rect area;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0)
        return false;
    *width = area.w;
    *height = area.h;
    return true;
}

bool quitRequested() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    SDL_PumpEvents();
    // Peeks without removing, so the quit event stays queued and pollEvent still delivers it.
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

bool waitForEvent(double seconds) {
    // The cap of an hour keeps the value well inside int, at 3,600,000 ms. Zero or negative only
    // checks the queue.
    const int ms = seconds <= 0 ? 0 : int(std::lround(std::fmin(seconds, 3600.0) * 1000.0));
    // With a null event SDL leaves the event in the queue for pollEvent to take.
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

using detail::fail;

// SDL applies these attributes to windows created afterwards, not to existing ones.
void setSurfaceBits(int red, int green, int blue, int alpha, int depth, int stencil) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencil);
}

Window* createWindow(const char* title, int width, int height) {
    if (!initialiseVideo()) return nullptr;
    SDL_Window* w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) { fail("SDL_CreateWindow"); return nullptr; }
    auto* window = new Window;
    window->window = w;
    return window;
}

Window* createFullscreenWindow(const char* title) {
    if (!initialiseVideo()) return nullptr;
    // Desktop fullscreen takes the desktop's own size, so the zeros are not used as a size.
    SDL_Window* w = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 0, 0,
                                     SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) { fail("SDL_CreateWindow"); return nullptr; }
    auto* window = new Window;
    window->window = w;
    return window;
}

// A canvas made for this window borrows its SDL_Window, so destroy the canvas first.
void destroyWindow(Window* window) {
    if (!window) return;
    SDL_DestroyWindow(window->window);
    delete window;
}

}  // namespace engine::backend
