#include "engine/host/DirectorHostControls.h"

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"

namespace engine {

void DirectorHostControls::injectTouch(TouchPhase phase, Vec2 point) {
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

bool DirectorHostControls::saveCanvas(backend::Canvas* canvas, const std::string& path) {
    backend::Surface* shot = backend::readCanvas(canvas);
    bool ok = shot && backend::savePng(shot, path);
    if (!ok) log("screenshot %s could not be saved (%s)", path.c_str(), backend::lastError());
    backend::destroySurface(shot);
    return ok;
}

}  // namespace engine
