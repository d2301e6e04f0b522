#pragma once
// A scene that shows the change from the running scene to a new one over `duration` seconds.
// Pass it to Director::replaceScene or pushScene; when it ends, the director puts the new scene
// in its place. While it runs both scenes are running (their timers and actions go on) and input
// is off. Subclasses draw the two scenes in drawTransition() from the progress (0..1).

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    float getDuration() const { return duration_; }
    // The scene coming in (retained by the transition).
    Scene* getInScene() const { return inScene_.get(); }
    // The scene going out, or null before the transition starts or when there was none.
    Scene* getOutScene() const { return outScene_.get(); }
    // Elapsed time over duration, 0..1.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    TransitionScene(float duration, Scene* inScene);
    ~TransitionScene() override;
    // Draws the frame for progress `t` (0..1) with the renderer; visit scenes with drawScene().
    virtual void drawTransition(Renderer& renderer, float t) = 0;
    // Draws `scene` (may be null) under `transform` (design points to world).
    void drawScene(Renderer& renderer, Scene* scene, const AffineTransform& transform);
    // Draws a flat rectangle over the whole design area.
    void drawFill(Renderer& renderer, Color4B color);

private:
    friend class Director;
    // Called by the director when the transition becomes the running scene.
    void begin(Scene* outScene, bool outStaysOnStack);
    // Ends the transition at once, leaving the incoming scene running for the director.
    void cutShort();

    float duration_;
    float elapsed_ = 0.f;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    bool outStaysOnStack_ = false;
    bool finished_ = false;
};

}  // namespace engine
