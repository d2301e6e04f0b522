// The display around the window: its usable size and waiting for its events.
#include <SDL.h>

#include <cmath>

#include "engine/backend/Platform.h"

namespace engine::backend {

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
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

bool waitForEvent(double seconds) {
    const int ms = seconds <= 0 ? 0 : int(std::lround(std::fmin(seconds, 3600.0) * 1000.0));
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

}  // namespace engine::backend
