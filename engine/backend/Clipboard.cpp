#include "engine/backend/Clipboard.h"

#include <SDL.h>

namespace engine::backend {

bool setClipboardText(const std::string& utf8, std::string* whyNot) {
    // Starting video just for the clipboard would open a display connection in headless runs.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (whyNot) *whyNot = "no window is open";
        return false;
    }
    if (SDL_SetClipboardText(utf8.c_str()) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return false;
    }
    return true;
}

std::string clipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* text = SDL_GetClipboardText();  // never null; "" on failure; ours to free
    if (text == nullptr) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

}  // namespace engine::backend
