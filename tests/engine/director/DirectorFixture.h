#pragma once
// Shared by the engine core's test programs: a clean director around every test (no renderer,
// 320 x 480 design area), a frame stepper, and a renderer that records what it is asked to draw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace enginetest {

constexpr float kFrame = 1.f / 60.f;

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override { engine::Director::getInstance().reset(); }

    engine::Director& director() { return engine::Director::getInstance(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director().mainLoop(dt);
    }
    // A running scene to put nodes in.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene;
    }
};

// Records every batch: its texture, blend mode and vertices.
class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        const engine::Texture* texture = nullptr;
        engine::BlendMode blend = engine::BlendMode::BlendAlpha;
        std::vector<engine::Vertex> vertices;
    };
    std::vector<Batch> batches;
    int frames = 0;
    int clipDepth = 0;
    engine::ViewMapping current;

    void beginFrame(const engine::ViewMapping& mapping, engine::Color4B) override {
        current = mapping;
        batches.clear();
    }
    void endFrame() override { ++frames; }
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                       const uint16_t*, int, engine::BlendMode blend) override {
        batches.push_back({texture, blend, std::vector<engine::Vertex>(vertices, vertices + vertexCount)});
    }
    void pushClipRect(const engine::Rect&) override { ++clipDepth; }
    void popClipRect() override { --clipDepth; }
    const engine::ViewMapping& mapping() const override { return current; }
};

// A node (or scene) that writes its lifecycle callbacks to a shared log as "name:callback" and
// sets a flag when destroyed. Enter callbacks log before passing to the children, exit callbacks
// after, so the log shows the real order.
template <class Base>
class Tracked : public Base {
public:
    static Tracked* create(std::string name, std::vector<std::string>* log, bool* destroyed = nullptr) {
        auto* node = new Tracked(std::move(name), log, destroyed);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        note("onEnter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("onEnterTransitionDidFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        note("onExitTransitionDidStart");
    }
    void onExit() override {
        Base::onExit();
        note("onExit");
    }

protected:
    Tracked(std::string name, std::vector<std::string>* log, bool* destroyed)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
    ~Tracked() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    void note(const char* what) {
        if (log_) log_->push_back(name_ + ":" + what);
    }
    std::string name_;
    std::vector<std::string>* log_;
    bool* destroyed_;
};

using TrackedNode = Tracked<engine::Node>;
using TrackedScene = Tracked<engine::Scene>;

}  // namespace enginetest
