#pragma once
// The director owns the frame: the scene stack, the scheduler, the action manager, the event
// dispatcher and the mapping from design points to the frame's pixels. One per process
// (getInstance()); main thread only.
//
// One frame is mainLoop(dt): deliver queued input, run the scheduler (update callbacks and timers)
// and the actions, apply the pending scene change, draw the running scene (when a renderer is set),
// then drain the autorelease pool. While the animation is stopped (the app is in the background)
// mainLoop only drains the pool: timers and actions do not advance.
//
// Scene changes (replaceScene, pushScene, popScene, end) take effect at the end of the current
// frame's update, so code after the call still runs in the old scene. Callback order on a change:
//   without transition: old onExitTransitionDidStart, old onExit, new onEnter,
//                       new onEnterTransitionDidFinish;
//   with a transition:  at the change: old onExitTransitionDidStart, new onEnter;
//                       when it ends:  old onExit, new onEnterTransitionDidFinish.
// A replaced or popped scene is cleaned up (its actions and timers stop) and released at the end
// of the frame; a scene pushed over stays on the stack, not running, until popped back.
// Input is off while a transition runs.

#include <optional>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

class Scene;
class TransitionScene;

class Director {
public:
    static Director& getInstance();

    // [SECTION] View (frame in pixels, design area in points, y up)
    void setFrameSize(int widthPixels, int heightPixels);
    Size getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // A host whose frame the player sizes at will (a desktop window) fits the design area its own
    // way, whatever policy the game asks for; nullopt gives the choice back to the game.
    void setHostResolutionPolicy(std::optional<ResolutionPolicy> policy);
    ResolutionPolicy getResolutionPolicy() const { return hostPolicy_.value_or(gamePolicy_); }
    // The design size (the scenes' content size).
    Size getWinSize() const { return designSize_; }
    // The part of the design area that the frame shows, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Design points to frame pixels, for the renderer.
    const ViewMapping& getViewMapping() const { return mapping_; }
    // A frame pixel (y down, as windows and touch screens report) to design points (y up).
    Vec2 convertToDesign(Vec2 pixel) const;
    // Pixels of art per design point; images made for a larger screen use a larger factor.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // [SECTION] Frame loop
    // Seconds between frames that hosts aim for (default 1/60).
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    // Shows the frame rate in the bottom-left corner of the visible area.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Stopping pauses time: mainLoop leaves timers, actions and input alone until startAnimation().
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Borrowed until replaced or cleared with null. Null means no drawing (logic tests).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B color);
    Color4B getClearColor() const { return clearColor_; }
    // Runs one frame of `dt` seconds (negative values count as 0).
    void mainLoop(float dt);
    // Whether the next frame can show something the last one did not: an action, timer or
    // update callback runs, a scene change or transition is under way, or a new picture was asked
    // for (setNeedsDraw; the frame size, the clear colour and scene starts ask by themselves).
    // A host may sleep until its next event while this is false.
    bool needsFrame() const;
    // Asks for the next frame to be drawn (input arrived, the window was uncovered).
    void setNeedsDraw() { needsDraw_ = true; }
    // The dt of the frame being run (or the last one), after the scheduler's time scale.
    float getDeltaTime() const { return deltaTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }

    // [SECTION] Scenes (each call retains the scene it is given)
    // Starts the first scene at once (onEnter and onEnterTransitionDidFinish run before it returns).
    void runWithScene(Scene* scene);
    // Replaces the top of the stack at the end of the frame.
    void replaceScene(Scene* scene);
    // Covers the running scene with `scene` at the end of the frame; popScene comes back.
    void pushScene(Scene* scene);
    // Drops the top scene at the end of the frame and shows the one under it. With one scene
    // left this is end().
    void popScene();
    // Ends every scene at the end of the frame; hasEnded() then turns true and hosts stop.
    void end();
    bool hasEnded() const { return ended_; }
    // The scene on screen (a transition while one runs), or null. Valid until the next change
    // takes effect.
    Scene* getRunningScene() const { return running_.get(); }
    // Scenes on the stack, including those pushed over.
    size_t getSceneCount() const { return stack_.size(); }
    bool isInTransition() const;

    // [SECTION] Services (valid for the life of the process)
    Scheduler& getScheduler() { return scheduler_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    ActionManager& getActionManager() { return actionManager_; }

    // For tests: ends every scene now, clears timers, listeners and actions, drains the pool and
    // restores the defaults (320 x 480 frame and design area, 1/60 s, no renderer, animating).
    void reset();

private:
    friend class TransitionScene;
    Director();
    ~Director();
    void updateMapping();
    void applySceneChange();
    void endAll();
    void transitionFinished(TransitionScene* transition);
    void drawStats(Renderer& renderer);

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher dispatcher_;

    std::vector<RefPtr<Scene>> stack_;     // owned: the scenes as they will be after the change
    RefPtr<Scene> running_;                 // owned: the scene on screen
    Scene* lastDrawn_ = nullptr;            // borrowed: compared only, never dereferenced
    bool sceneChangePending_ = false;
    bool endPending_ = false;
    bool ended_ = false;
    bool inMainLoop_ = false;

    int frameWidth_ = 320, frameHeight_ = 480;
    Size designSize_{320.f, 480.f};
    ResolutionPolicy gamePolicy_ = ResolutionPolicy::NoBorder;
    std::optional<ResolutionPolicy> hostPolicy_;
    ViewMapping mapping_;
    float contentScaleFactor_ = 1.f;
    float animationInterval_ = 1.f / 60.f;
    float deltaTime_ = 0.f;
    float statsAverageDt_ = 0.f;
    unsigned totalFrames_ = 0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool needsDraw_ = true;
    Renderer* renderer_ = nullptr;          // borrowed: see setRenderer
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace engine
