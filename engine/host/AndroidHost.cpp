/*
 * Turns polled system events into director calls and paces the frames. run() opens the screen if
 * open() has not already done so, launches the app, then alternates between draining events
 * through handle() and drawing one frame. Fingers pass the tracker first, and only what it accepts
 * is converted to design points and injected as a touch. This object owns the window, canvas and
 * renderer, while the director only borrows the renderer.
 */
#include "engine/host/AndroidHost.h"

#include <algorithm>

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/StreamResourceSource.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

AndroidHost::AndroidHost() = default;

// Teardown runs against the order of creation: the renderer draws on the canvas, and the canvas
// belongs to the window. The director's pointer is cleared first so it never dangles, but only if
// it is still this renderer; another one set since is left alone.
AndroidHost::~AndroidHost() {
    Director& director = Director::getInstance();
    if (renderer_ && director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
    renderer_.reset();
    backend::destroyCanvas(canvas_);
    backend::destroyWindow(window_);
}

void AndroidHost::installFileAccess(FileUtils& files, const std::string& prefix, const std::string& dataFolder) {
    files.setResourceSource(std::make_shared<StreamResourceSource>(prefix));
    const std::string folder = dataFolder.empty() ? backend::appDataFolder() : dataFolder;
    if (folder.empty()) {
        log("AndroidHost: the system gives the app no folder of its own; the default is used");
        return;
    }
    files.setWritablePath(folder);
}

bool AndroidHost::open() {
    if (Application* app = Application::getInstance()) {
        SurfaceAttributes a = app->getSurfaceAttributes();
        backend::setSurfaceBits(a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits);
    }
    window_ = backend::createFullscreenWindow("Quonta");
    if (!window_) {
        error_ = std::string("the screen could not be opened (") + backend::lastError() + ")";
        return false;
    }
    canvas_ = backend::createWindowCanvas(window_, /*vsync=*/true);
    if (!canvas_) {
        error_ = std::string("the screen has no renderer (") + backend::lastError() + ")";
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(canvas_);
    int w = 0, h = 0;
    backend::canvasSize(canvas_, &w, &h);
    Director& director = Director::getInstance();
    director.setFrameSize(w, h);  // the game's own policy (no border) fills the device
    director.setRenderer(renderer_.get());
    return true;
}

void AndroidHost::handle(const backend::InputEvent& e) {
    Director& director = Director::getInstance();
    // run() skips frames while the director needs none, so every event asks for one, even an event
    // ignored below.
    director.setNeedsDraw();
    // Called only once the tracker has accepted the finger, so other events cost no conversion.
    auto at = [&] { return director.convertToDesign(Vec2(float(e.x), float(e.y))); };
    switch (e.kind) {
        case backend::EventKind::Quit: quit_ = true; break;
        // The system also sends each finger as a mouse; the fingers themselves are what counts.
        case backend::EventKind::PointerDown:
        case backend::EventKind::PointerMove:
        case backend::EventKind::PointerUp: break;
        case backend::EventKind::FingerDown:
            if (fingers_.down(e.finger) == FingerTracker::Action::Began) injectTouch(TouchPhase::TouchBegan, at());
            break;
        case backend::EventKind::FingerMove:
            if (fingers_.move(e.finger) == FingerTracker::Action::Moved) injectTouch(TouchPhase::TouchMoved, at());
            break;
        case backend::EventKind::FingerUp:
            if (fingers_.up(e.finger) == FingerTracker::Action::Ended) injectTouch(TouchPhase::TouchEnded, at());
            break;
        case backend::EventKind::KeyDown:
        case backend::EventKind::KeyUp: {
            const KeyCode key = keyCodeFor(e.key);
            // Auto-repeats are dropped: a key held down gives one press, then one release.
            if (key != KeyCode::KeyNone && !e.repeat) injectKey(key, e.kind == backend::EventKind::KeyDown);
            break;
        }
        // Here x and y carry the new width and height, not a position.
        case backend::EventKind::Resized: director.setFrameSize(e.x, e.y); break;
        case backend::EventKind::WillEnterBackground:
        case backend::EventKind::Minimised:
        case backend::EventKind::FocusLost: enterBackground(); break;
        case backend::EventKind::DidEnterForeground:
        case backend::EventKind::Restored:
        case backend::EventKind::FocusGained: enterForeground(); break;
        case backend::EventKind::Exposed: break;
    }
}

void AndroidHost::enterBackground() {
    // Asked before fingers_.cancel() makes the tracker forget. Claimers get onTouchCancelled now,
    // so none is left waiting for the end of a touch that was cut off.
    if (fingers_.isTracking()) Director::getInstance().getEventDispatcher().cancelAllTouches();
    fingers_.cancel();
    // The qualified name picks the base version; a plain call would recurse into this override.
    DirectorHostControls::enterBackground();
    // The system may end a backgrounded app without another word: what is staged must be on disk.
    if (!SettingsStore::getInstance().flush()) log("AndroidHost: the settings could not be saved on the way out");
}

int AndroidHost::run(Application& app) {
    if (!canvas_ && !open()) {
        log("AndroidHost: %s", error_.c_str());
        return 1;
    }
    if (!app.launch()) return 1;
    Director& director = Director::getInstance();
    // The clock starts after launch, so loading time does not count in the first frame's step.
    double last = backend::seconds();
    backend::InputEvent e;
    while (!quit_ && !director.hasEnded()) {
        while (backend::pollEvent(window_, canvas_, &e)) handle(e);
        // A quit found while draining events ends the loop before another frame is drawn.
        if (quit_) break;
        if (app.isInBackground() || !director.needsFrame()) {
            // Nothing to draw (or no screen to draw on): wait for the system instead of spinning.
            backend::waitForEvent(0.5);
            // Restarting the clock keeps the time spent waiting out of the next step.
            last = backend::seconds();
            continue;
        }
        const double now = backend::seconds();
        // Bounds the step: a normal 0.016 s passes unchanged, a 2.5 s stall advances the game by
        // only 0.1 s, and a negative difference becomes 0.
        const float dt = float(std::clamp(now - last, 0.0, 0.1));
        last = now;
        const int drawnBefore = renderer_->framesDrawn();
        director.mainLoop(dt);
        // A canvas's contents are not dependable after a present, so when mainLoop() drew nothing
        // the canvas is cleared rather than showing stale pixels.
        if (renderer_->framesDrawn() == drawnBefore) backend::clearCanvas(canvas_, director.getClearColor());
        backend::present(canvas_);
    }
    SettingsStore::getInstance().flush();
    return 0;
}

bool AndroidHost::saveScreenshot(const std::string& path) { return canvas_ && saveCanvas(canvas_, path); }

// The director's nominal interval, not the measured step that run() passes to mainLoop().
float AndroidHost::frameSeconds() const { return Director::getInstance().getAnimationInterval(); }

}  // namespace engine
