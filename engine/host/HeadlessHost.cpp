/*
 * Runs the director frame by frame on demand, with no clock: all frames go through step(), which
 * also counts them. tap() and pressKey() inject and step directly, while drag() wraps itself in a
 * one-command script for play(), where a ScriptPlayer acts on this host before each step. The
 * constructor prepares the director, so it comes before launch().
 */
#include "engine/host/HeadlessHost.h"

#include <cmath>

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

HeadlessHost::HeadlessHost(const HeadlessHostConfig& config) : config_(config) {
    Director& director = Director::getInstance();
    director.setFrameSize(config_.pixelWidth, config_.pixelHeight);
    director.setAnimationInterval(config_.frameSeconds);
    // Leaves ready_ true and canvas_ null, the state in which screenshots fail and pixelAt() is
    // transparent.
    if (!config_.render) return;
    backend::initialise();
    canvas_ = backend::createOffscreenCanvas(config_.pixelWidth, config_.pixelHeight);
    if (!canvas_) {
        log("headless host: no offscreen canvas of %dx%d (%s); nothing will be drawn", config_.pixelWidth,
            config_.pixelHeight, backend::lastError());
        // The host can still be stepped after this; only drawing is lost.
        ready_ = false;
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(canvas_);
    director.setRenderer(renderer_.get());
}

HeadlessHost::~HeadlessHost() {
    Director& director = Director::getInstance();
    // Detach first, then free the renderer, then the canvas it draws on.
    if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
    renderer_.reset();
    backend::destroyCanvas(canvas_);
}

bool HeadlessHost::launch(Application& app) { return app.launch(); }

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::getInstance().mainLoop(config_.frameSeconds);
        ++frames_;
    }
}

void HeadlessHost::advance(float seconds) {
    // At 1/60 s per frame, 0.1 s runs 6 frames, and 0.005 s (0.3 of a frame) runs none.
    step(int(std::lround(seconds / config_.frameSeconds)));
}

void HeadlessHost::tap(Vec2 point) {
    injectTouch(TouchPhase::TouchBegan, point);
    step();
    injectTouch(TouchPhase::TouchEnded, point);
    step();
}

void HeadlessHost::drag(Vec2 from, Vec2 to, float seconds) {
    // Going through the player gives the same moves as a `drag` line in a script.
    HostScript s;
    HostCommand c;
    c.kind = HostCommand::Kind::KindDrag;
    c.from = from;
    c.to = to;
    c.seconds = seconds;
    s.commands.push_back(c);
    play(s);
}

void HeadlessHost::pressKey(KeyCode key) {
    injectKey(key, true);
    step();
    injectKey(key, false);
    step();
}

bool HeadlessHost::play(const HostScript& script) {
    ScriptPlayer player(script, *this);
    while (player.beforeFrame()) step();
    return player.failures() == 0;
}

bool HeadlessHost::saveScreenshot(const std::string& path) {
    if (!canvas_) {
        log("screenshot %s: this run draws nothing (rendering is off)", path.c_str());
        return false;
    }
    return saveCanvas(canvas_, path);
}

Color4B HeadlessHost::pixelAt(Vec2 point) const {
    if (!canvas_) return Color4B(0, 0, 0, 0);
    backend::Surface* shot = backend::readCanvas(canvas_);
    const ViewMapping& m = Director::getInstance().getViewMapping();
    // Design y points up and canvas rows count down, hence the subtraction from the height. With
    // scale 0.5, no offset and 480 rows, the point (270, 200) reads column 135, row 480 - 100 =
    // 380.
    int x = int(std::floor(m.offset.x + point.x * m.scale));
    int y = int(std::floor(float(m.pixelHeight) - (m.offset.y + point.y * m.scale)));
    Color4B c = backend::surfacePixel(shot, x, y);
    backend::destroySurface(shot);
    return c;
}

}  // namespace engine
