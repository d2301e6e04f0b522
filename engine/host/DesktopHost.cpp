/*
 * Drives the director from a real window: open() builds the window, canvas and renderer in that
 * order and hands the renderer to the director, then run() loops over reading events, stepping the
 * director and presenting the canvas. Mouse events become touches at design points, with
 * pointerDown_ carrying the press from one event to the next. A frame hook switches the loop from
 * measured time to a fixed step. The destructor takes back what open() gave the director before it
 * destroys the canvas and window.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

// Borrowed, not owned. It is set as the last step of a successful open(), so a host whose open()
// failed does not appear here.
DesktopHost* g_current = nullptr;


}  // namespace

DesktopHost::DesktopHost(const DesktopHostConfig& config) : config_(config) {}

DesktopHost::~DesktopHost() {
    Director& director = Director::getInstance();
    // The director must let go of this renderer before it is freed; a different renderer set since
    // then stays in place.
    if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
    if (window_) director.setHostResolutionPolicy(std::nullopt);
    // The renderer was built on the canvas and the canvas on the window, so they go in the reverse
    // order.
    renderer_.reset();
    backend::destroyCanvas(canvas_);
    backend::destroyWindow(window_);
    if (g_current == this) g_current = nullptr;
}

DesktopHost* DesktopHost::current() { return g_current; }

bool DesktopHost::open() {
    if (!backend::initialiseVideo()) {
        error_ = std::string("no display to open a window on (") + backend::lastError() + ")";
        return false;
    }
    if (Application* app = Application::getInstance()) {
        SurfaceAttributes a = app->getSurfaceAttributes();
        backend::setSurfaceBits(a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits);
    }
    int width = config_.width, height = config_.height;
    int usableWidth = 0, usableHeight = 0;
    if (config_.fitToDisplay && backend::usableDisplayArea(&usableWidth, &usableHeight))
        fitToUsableArea(usableWidth, usableHeight, &width, &height);
    window_ = backend::createWindow(config_.title.c_str(), width, height);
    if (!window_) {
        error_ = std::string("the window could not be opened (") + backend::lastError() + ")";
        return false;
    }
    canvas_ = backend::createWindowCanvas(window_, config_.vsync);
    // On failure the window stays until the destructor releases it; run() sees the null canvas and
    // returns 0.
    if (!canvas_) {
        error_ = std::string("the window has no renderer (") + backend::lastError() + ")";
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(canvas_);
    int w = 0, h = 0;
    // The frame size is what the canvas reports, which can differ from the window size asked for.
    backend::canvasSize(canvas_, &w, &h);
    Director& director = Director::getInstance();
    director.setHostResolutionPolicy(ResolutionPolicy::ShowAll);
    director.setFrameSize(w, h);
    director.setRenderer(renderer_.get());
    g_current = this;
    return true;
}

void DesktopHost::fitToUsableArea(int usableWidth, int usableHeight, int* width, int* height) {
    // Room for the title bar and borders the window manager adds around the window.
    constexpr int kFrameWidth = 16, kFrameHeight = 64, kSmallest = 120;
    // The tighter side decides, and the cap of 1.0 leaves the size alone on a roomy display. For
    // example, 540 × 960 on a usable 1280 × 784 gives min(1, 1264/540, 720/960) = 0.75, hence 405
    // × 720. An area smaller than the frame allowance makes the factor negative, and kSmallest
    // then sets both sides.
    const double fit = std::min({1.0, double(usableWidth - kFrameWidth) / *width, double(usableHeight - kFrameHeight) / *height});
    if (fit >= 1.0) return;
    *width = std::max(kSmallest, int(*width * fit));
    *height = std::max(kSmallest, int(*height * fit));
}

void DesktopHost::setSurroundColor(Color4B color) { Director::getInstance().setClearColor(color); }

float DesktopHost::frameSeconds() const { return Director::getInstance().getAnimationInterval(); }

// Drains the queue in one call, so a frame sees the input that came before it. `quit` is set but
// not cleared here, so the caller must start it at false.
void DesktopHost::handleEvents(bool* quit) {
    Director& director = Director::getInstance();
    backend::InputEvent e;
    while (backend::pollEvent(window_, canvas_, &e)) {
        // Whatever happened may change the picture, except a mouse moving with no button down.
        if (e.kind != backend::EventKind::PointerMove || pointerDown_) director.setNeedsDraw();
        switch (e.kind) {
            case backend::EventKind::Quit: *quit = true; break;
            case backend::EventKind::PointerDown:
                pointerDown_ = true;
                injectTouch(TouchPhase::TouchBegan, director.convertToDesign(Vec2(float(e.x), float(e.y))));
                break;
            case backend::EventKind::PointerMove:
                if (pointerDown_) injectTouch(TouchPhase::TouchMoved, director.convertToDesign(Vec2(float(e.x), float(e.y))));
                break;
            case backend::EventKind::PointerUp:
                // A release without a press is dropped, such as the one that follows a touch
                // cancelled by losing focus.
                if (!pointerDown_) break;
                pointerDown_ = false;
                injectTouch(TouchPhase::TouchEnded, director.convertToDesign(Vec2(float(e.x), float(e.y))));
                break;
            case backend::EventKind::KeyDown:
            case backend::EventKind::KeyUp: {
                KeyCode key = keyCodeFor(e.key);
                // Auto-repeats are dropped, so a key held down counts as one press.
                if (key != KeyCode::KeyNone && !e.repeat) injectKey(key, e.kind == backend::EventKind::KeyDown);
                break;
            }
            case backend::EventKind::Resized: director.setFrameSize(e.x, e.y); break;
            case backend::EventKind::Minimised:
            case backend::EventKind::FocusLost:
                if (pointerDown_) {
                    // With the flag cleared, later moves and the release of a button still held
                    // inject nothing, and the touch ends as cancelled rather than as a tap.
                    pointerDown_ = false;
                    director.getEventDispatcher().cancelAllTouches();
                }
                enterBackground();
                break;
            case backend::EventKind::Restored:
            case backend::EventKind::FocusGained: enterForeground(); break;
            case backend::EventKind::Exposed: break;
            // A touch screen's fingers also arrive as the mouse, which is the desktop's one touch.
            case backend::EventKind::FingerDown:
            case backend::EventKind::FingerMove:
            case backend::EventKind::FingerUp: break;
            case backend::EventKind::WillEnterBackground: enterBackground(); break;
            case backend::EventKind::DidEnterForeground: enterForeground(); break;
        }
    }
}

int DesktopHost::run(int maxFrames, ScriptPlayer* script) {
    // Passes an empty hook rather than a lambda around null, because the loop tests the hook
    // itself to choose between real time and fixed steps and to decide whether it may sleep.
    if (!script) return run(maxFrames, FrameHook());
    return run(maxFrames, FrameHook([script] { return script->beforeFrame(); }));
}

int DesktopHost::run(int maxFrames, const FrameHook& script) {
    if (!canvas_) return 0;
    Director& director = Director::getInstance();
    int frames = 0;
    double last = backend::seconds();
    bool quit = false;
    while (!quit && !director.hasEnded() && (maxFrames < 0 || frames < maxFrames)) {
        handleEvents(&quit);
        if (quit) break;
        if (script && !script()) break;
        // A run with a frame limit must not sleep here: these passes are not counted as frames, so
        // a still game might never reach its limit.
        if (!script && maxFrames < 0 && !director.needsFrame()) {
            // Still: nothing to draw until an event comes (the timeout only bounds the sleep).
            backend::waitForEvent(0.5);
            last = backend::seconds();  // time spent asleep is no time the game lived through
            continue;
        }
        const double interval = director.getAnimationInterval();
        // Without a hook, a gap of 16 ms gives a dt of 0.016 and a stall of 5 s gives 0.1.
        const double now = backend::seconds();
        // Real time, within reason (a debugger pause must not fast-forward the game).
        float dt = script ? float(interval) : float(std::clamp(now - last, 0.0, 0.1));
        // Taken before the frame runs, so the time spent drawing and sleeping below counts towards
        // the next dt.
        last = now;
        int drawnBefore = renderer_->framesDrawn();
        director.mainLoop(dt);
        // SDL leaves the back buffer undefined after a present, so when the director drew nothing
        // the canvas is cleared before it is shown.
        if (renderer_->framesDrawn() == drawnBefore) backend::clearCanvas(canvas_, director.getClearColor());
        backend::present(canvas_);
        ++frames;
        // At 60 Hz a frame that took 5 ms leaves about 11.7 ms to sleep. A present that waits for
        // vsync uses up the spare time itself.
        double spare = interval - (backend::seconds() - now);
        if (spare > 0.001) backend::sleepSeconds(spare);  // when vsync is not honoured (Xvfb)
    }
    return frames;
}

bool DesktopHost::saveScreenshot(const std::string& path) {
    if (!canvas_) return false;
    return saveCanvas(canvas_, path);
}

}  // namespace engine
