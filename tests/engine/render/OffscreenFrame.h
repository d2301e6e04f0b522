#pragma once
// Draws a node tree once onto a small offscreen software canvas and reads pixels back by
// design point (y up), for the drawable tests.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/backend/Platform.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Node.h"

namespace engine::testing {

class OffscreenFrame {
public:
    OffscreenFrame(int width, int height, float scale = 1.f) : canvas_(backend::createOffscreenCanvas(width, height)) {
        EXPECT_TRUE(canvas_) << backend::lastError();
        renderer_ = std::make_unique<SdlRenderer>(canvas_);
        mapping_.pixelWidth = width;
        mapping_.pixelHeight = height;
        mapping_.scale = scale;
    }
    ~OffscreenFrame() {
        backend::destroySurface(shot_);
        renderer_.reset();
        backend::destroyCanvas(canvas_);
    }

    // Draws `root` (and its subtree) and keeps the picture for pixel().
    void draw(Node* root, Color4B clear = Color4B(0, 0, 0, 255)) {
        renderer_->beginFrame(mapping_, clear);
        root->visit(*renderer_, AffineTransform::identity(), true);
        renderer_->endFrame();
        backend::destroySurface(shot_);
        shot_ = backend::readCanvas(canvas_);
    }
    // The pixel under a design point of the last drawing.
    Color4B pixel(float x, float y) const {
        int px = int(std::floor(mapping_.offset.x + x * mapping_.scale));
        int py = int(std::floor(float(mapping_.pixelHeight) - (mapping_.offset.y + y * mapping_.scale)));
        return backend::surfacePixel(shot_, px, py);
    }
    backend::Surface* shot() const { return shot_; }
    SdlRenderer& renderer() { return *renderer_; }

private:
    backend::Canvas* canvas_;
    std::unique_ptr<SdlRenderer> renderer_;
    ViewMapping mapping_;
    backend::Surface* shot_ = nullptr;
};

}  // namespace engine::testing
