#pragma once
// Runs the game with no window: the director steps with a fixed dt, touches and keys are
// injected at design points, and frames are drawn by the software renderer onto an offscreen
// canvas that can be saved as PNG at any moment. With rendering off nothing is drawn (logic
// tests). One host at a time: it gives the director its frame size and renderer, and takes the
// renderer back when destroyed. Main thread only.

#include <memory>
#include <string>

#include "engine/host/DirectorHostControls.h"
#include "engine/host/HostScript.h"

namespace engine {

namespace backend { struct Canvas; }
class Application;
class SdlRenderer;

struct HeadlessHostConfig {
    int pixelWidth = 270;           // frame size in pixels, small so software drawing stays fast
    int pixelHeight = 480;
    bool render = true;             // false: no canvas, nothing drawn
    float frameSeconds = 1.f / 60;  // the fixed dt of every frame
};

class HeadlessHost final : public DirectorHostControls {
public:
    explicit HeadlessHost(const HeadlessHostConfig& config = {});
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // False when rendering was asked for and no canvas could be made (the reason is logged).
    bool isReady() const { return ready_; }
    // Starts `app` (the game's delegate); false when it cannot run.
    bool launch(Application& app);

    // [SECTION] Time
    void step(int frames = 1);
    // Runs as many frames as `seconds` holds (rounded to the nearest frame).
    void advance(float seconds);
    unsigned framesRun() const { return frames_; }

    // [SECTION] Input (design points)
    // Press and release one frame apart, then one more frame so handlers of the release run.
    void tap(Vec2 point);
    void drag(Vec2 from, Vec2 to, float seconds = 0.3f);
    void pressKey(KeyCode key);
    // Plays a whole script; false when a screenshot in it failed.
    bool play(const HostScript& script);

    // [SECTION] HostControls
    bool saveScreenshot(const std::string& path) override;
    float frameSeconds() const override { return config_.frameSeconds; }

    // The colour of the last frame at a design point (tests); transparent without rendering.
    Color4B pixelAt(Vec2 point) const;

private:
    HeadlessHostConfig config_;
    backend::Canvas* canvas_ = nullptr;  // owned
    std::unique_ptr<SdlRenderer> renderer_;
    bool ready_ = true;
    unsigned frames_ = 0;
};

}  // namespace engine
