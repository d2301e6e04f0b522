/*
 * Stateless forwarding from a host to the engine's singletons, which are looked up at each call,
 * plus the key translation and the PNG step that the hosts build on.
 */
#include "engine/host/DirectorHostControls.h"

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"

namespace engine {

void DirectorHostControls::injectTouch(TouchPhase phase, Vec2 point) {
    // The touch id is fixed at 0, so successive phases belong to the same touch.
    Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, point);
}

void DirectorHostControls::injectKey(KeyCode key, bool pressed) {
    Director::getInstance().getEventDispatcher().dispatchKey(key, pressed);
}

void DirectorHostControls::enterBackground() {
    if (Application* app = Application::getInstance()) app->enterBackground();
}

void DirectorHostControls::enterForeground() {
    if (Application* app = Application::getInstance()) app->enterForeground();
}

KeyCode DirectorHostControls::keyCodeFor(int key) {
    // Works by offset: 'c' becomes KeyA + 2. This needs the letters and the digits to be
    // consecutive in KeyCode. Only lower-case ids match; an upper-case letter ends as KeyNone.
    if (key >= 'a' && key <= 'z') return KeyCode(uint16_t(KeyCode::KeyA) + (key - 'a'));
    if (key >= '0' && key <= '9') return KeyCode(uint16_t(KeyCode::Key0) + (key - '0'));
    switch (key) {
        case backend::KeyIdEscape:
        case backend::KeyIdBack: return KeyCode::KeyBack;
        case backend::KeyIdEnter: return KeyCode::KeyEnter;
        case backend::KeyIdSpace: return KeyCode::KeySpace;
        case backend::KeyIdBackspace: return KeyCode::KeyBackspace;
        case backend::KeyIdTab: return KeyCode::KeyTab;
        case backend::KeyIdLeft: return KeyCode::KeyLeft;
        case backend::KeyIdRight: return KeyCode::KeyRight;
        case backend::KeyIdUp: return KeyCode::KeyUp;
        case backend::KeyIdDown: return KeyCode::KeyDown;
        default: return KeyCode::KeyNone;
    }
}


bool DirectorHostControls::saveCanvas(backend::Canvas* canvas, const std::string& path) {
    backend::Surface* shot = backend::readCanvas(canvas);
    // A failed read skips savePng(), so both failures share one log line. The error text is
    // fetched before the surface is destroyed, since later backend calls could replace it.
    bool ok = shot && backend::savePng(shot, path);
    if (!ok) log("screenshot %s could not be saved (%s)", path.c_str(), backend::lastError());
    backend::destroySurface(shot);
    return ok;
}

}  // namespace engine
