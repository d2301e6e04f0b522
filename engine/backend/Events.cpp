// Input and window events from SDL, translated to the engine's own records.
#include "engine/backend/Handles.h"

namespace engine::backend {

namespace {

// Letters and digits keep SDL's keycode, which equals their lower-case ASCII value: the A key
// gives 97. Keys without a mapping become KeyIdUnknown, which pollEvent drops.
int translateKey(SDL_Keycode k) {
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return int(k);
    switch (k) {
        case SDLK_ESCAPE: return KeyIdEscape;
        case SDLK_AC_BACK: return KeyIdBack;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyIdEnter;
        case SDLK_SPACE: return KeyIdSpace;
        case SDLK_BACKSPACE: return KeyIdBackspace;
        case SDLK_TAB: return KeyIdTab;
        case SDLK_LEFT: return KeyIdLeft;
        case SDLK_RIGHT: return KeyIdRight;
        case SDLK_UP: return KeyIdUp;
        case SDLK_DOWN: return KeyIdDown;
        default: return KeyIdUnknown;
    }
}

// Mouse positions come in window units, while a high-DPI canvas can have more pixels. For an
// 800x600 window with a 1600x1200 canvas, (400, 300) becomes (800, 600). When the sizes agree or
// either is unknown, the position passes through unchanged.
void toCanvasPixels(Window* window, Canvas* canvas, int x, int y, InputEvent* out) {
    int ww = 0, wh = 0, cw = 0, ch = 0;
    if (window) SDL_GetWindowSize(window->window, &ww, &wh);
    canvasSize(canvas, &cw, &ch);
    if (ww > 0 && wh > 0 && cw > 0 && ch > 0 && (ww != cw || wh != ch)) {
        out->x = int(std::lround(double(x) * cw / ww));
        out->y = int(std::lround(double(y) * ch / wh));
    } else {
        out->x = x;
        out->y = y;
    }
}

}  // namespace

// Delivers one translated event per call and returns false once the queue is empty. Events of no
// interest leave the switch by `break` and the loop fetches the next one. `out` is reset for each
// event fetched, so use it only after a true return.
bool pollEvent(Window* window, Canvas* canvas, InputEvent* out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        *out = InputEvent{};
        switch (e.type) {
            case SDL_QUIT: out->kind = EventKind::Quit; return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                out->kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp;
                // SDL can also make mouse events out of touches; the flag lets the caller tell
                // them from the finger events for the same touch.
                out->fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                toCanvasPixels(window, canvas, e.button.x, e.button.y, out);
                return true;
            case SDL_MOUSEMOTION:
                out->kind = EventKind::PointerMove;
                out->fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                toCanvasPixels(window, canvas, e.motion.x, e.motion.y, out);
                return true;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                out->kind = e.type == SDL_FINGERDOWN   ? EventKind::FingerDown
                            : e.type == SDL_FINGERUP ? EventKind::FingerUp
                                                     : EventKind::FingerMove;
                out->finger = static_cast<int64_t>(e.tfinger.fingerId);
                // Finger positions come normalised to 0..1 over the window.
                int w = 0, h = 0;
                canvasSize(canvas, &w, &h);
                // Scales to canvas pixels and truncates: 0.5 on a canvas 1600 wide gives 800,
                // while exactly 1.0 gives 1600, one past the last column.
                out->x = int(e.tfinger.x * float(w));
                out->y = int(e.tfinger.y * float(h));
                return true;
            }
            case SDL_APP_WILLENTERBACKGROUND: out->kind = EventKind::WillEnterBackground; return true;
            case SDL_APP_DIDENTERFOREGROUND: out->kind = EventKind::DidEnterForeground; return true;
            // The system ending the app is reported just like a closed window, so callers handle a
            // single Quit.
            case SDL_APP_TERMINATING: out->kind = EventKind::Quit; return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out->kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
                out->key = translateKey(e.key.keysym.sym);
                out->repeat = e.key.repeat != 0;
                // The `break` leaves the switch, not the loop, so an unmapped key is skipped and
                // polling goes on.
                if (out->key == KeyIdUnknown) break;
                return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // SDL sends this for size changes made by the program as well as by the user.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out->kind = EventKind::Resized;
                        // Here x and y carry the new canvas size in pixels, not a position, and
                        // not the window units found in SDL's event.
                        canvasSize(canvas, &out->x, &out->y);
                        return true;
                    case SDL_WINDOWEVENT_MINIMIZED: out->kind = EventKind::Minimised; return true;
                    case SDL_WINDOWEVENT_RESTORED: out->kind = EventKind::Restored; return true;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out->kind = EventKind::FocusGained; return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out->kind = EventKind::FocusLost; return true;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN: out->kind = EventKind::Exposed; return true;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return false;
}

}  // namespace engine::backend
