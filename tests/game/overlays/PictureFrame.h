#pragma once
// A phone-shaped headless frame for pictures of the game's screens: 540 × 960 pixels showing the
// game's 320 × 480 design area without borders (270 points wide) with art drawn for 750-pixel
// screens, as the game sets it up. Pictures go to <build>/overlay-pictures/ for people to look at.
// Make one after Director::reset() and before running a scene; it gives the renderer back when
// it goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"

namespace overlay_test {

class PictureFrame {
public:
    static constexpr float kArtScale = 750.f / 320.f;

    PictureFrame() : host_(config()) {
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director.setContentScaleFactor(kArtScale);
        std::filesystem::create_directories(folder());
    }

    bool isReady() const { return host_.isReady(); }
    engine::HeadlessHost& host() { return host_; }
    // Saves the last frame as <name>.png; false (with a test failure) when it cannot.
    bool save(const std::string& name) {
        const std::string path = (folder() / (name + ".png")).string();
        const bool saved = host_.saveScreenshot(path);
        EXPECT_TRUE(saved) << path;
        return saved;
    }
    // A point inside the visible area, `inset` points in from its bottom-left corner (the frame
    // is narrower than the design area, so the design's own corner is cut off).
    static engine::Vec2 nearCorner(float inset = 5.f) {
        return engine::Director::getInstance().getVisibleOrigin() + engine::Vec2(inset, inset);
    }
    static std::filesystem::path folder() { return std::filesystem::path(QUONTA_BINARY_DIR) / "overlay-pictures"; }

private:
    static engine::HeadlessHostConfig config() {
        engine::HeadlessHostConfig c;
        c.pixelWidth = 540;
        c.pixelHeight = 960;
        return c;
    }
    engine::HeadlessHost host_;
};

}  // namespace overlay_test
