/*
 * Drives the director through its main loop and checks the view mapping, scene changes,
 * transitions and what gets drawn. A requested scene change takes effect at the end of a frame, so
 * tests step one frame before they look, and a transition's own time starts counting after that
 * frame. Tracked scenes write their callbacks to the fixture's shared log, which tests clear to
 * look at one change alone. Drawing tests plug in a recording renderer, whose batches are emptied
 * at the start of each frame and so describe the latest one.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/actions/Actions.h"

#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/director/TransitionSlideInR.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/director/DirectorFixture.h"

using namespace engine;
using enginetest::TrackedScene;
using Log = std::vector<std::string>;

namespace {
// The log is a fixture member, so it still exists when TearDown resets the director and the
// remaining scenes write their exit callbacks to it.
class DirectorTest : public enginetest::DirectorTest {
protected:
    Log log;
    TrackedScene* scene(const char* name, bool* destroyed = nullptr) { return TrackedScene::create(name, &log, destroyed); }
};
}  // namespace

// [SECTION] View

TEST_F(DirectorTest, NoBorderCoversTheFrameAndCropsTheLongerSide) {
    // The scale is the larger of the two ratios, the visible size is the frame divided by it, and
    // the origin is half of what is cut off. For 540 x 960 the ratios are 1.6875 and 2, so the
    // scale is 2, 270 x 480 is visible and (320 - 270) / 2 = 25 is hidden on each side.
    struct Case {
        int w, h;
        Size visible;
        Vec2 origin;
        float scale;
    } cases[] = {
        {320, 480, {320, 480}, {0, 0}, 1.f},
        {640, 960, {320, 480}, {0, 0}, 2.f},
        {540, 960, {270, 480}, {25, 0}, 2.f},          // tall phone: sides cropped
        {1280, 960, {320, 240}, {0, 120}, 4.f},        // wide: top and bottom cropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        director().setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        director().setFrameSize(c.w, c.h);
        EXPECT_EQ(director().getWinSize(), Size(320, 480));
        EXPECT_EQ(director().getVisibleSize(), c.visible);
        EXPECT_EQ(director().getVisibleOrigin(), c.origin);
        EXPECT_EQ(director().getViewMapping().scale, c.scale);
        // The visible corners land on the frame's corners (pixels, y down).
        Vec2 bottomLeft = director().convertToDesign(Vec2(0, float(c.h)));
        Vec2 topRight = director().convertToDesign(Vec2(float(c.w), 0));
        EXPECT_NEAR(bottomLeft.x, c.origin.x, 1e-3f);
        EXPECT_NEAR(bottomLeft.y, c.origin.y, 1e-3f);
        EXPECT_NEAR(topRight.x, c.origin.x + c.visible.width, 1e-3f);
        EXPECT_NEAR(topRight.y, c.origin.y + c.visible.height, 1e-3f);
    }
}

TEST_F(DirectorTest, AHostThatShowsAllFitsTheWholeDesignAreaInsideAnyFrame) {
    // Here the smaller ratio wins. 540 x 960 gives 1.6875, so the design area is 810 pixels high
    // and (960 - 810) / 2 = 75 remain above and below it. The offset is in pixels, unlike the
    // visible origin, which is in design points.
    struct Case {
        int w, h;
        float scale;
        Vec2 offset;  // pixels from the frame's bottom-left corner to the design area's
    } cases[] = {
        {540, 960, 540.f / 320, {0, 75}},       // portrait: bars above and below
        {700, 700, 700.f / 480, {0.f + (700 - 320 * 700.f / 480) / 2, 0}},  // square: bars at the sides
        {1000, 700, 700.f / 480, {(1000 - 320 * 700.f / 480) / 2, 0}},      // landscape
    };
    director().setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);  // what the game asks
    // The host's policy overrides the one the game set but does not erase it, as the end of the
    // test shows.
    director().setHostResolutionPolicy(ResolutionPolicy::ShowAll);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        director().setFrameSize(c.w, c.h);
        EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::ShowAll);
        EXPECT_EQ(director().getVisibleSize(), Size(320, 480));
        EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(director().getViewMapping().scale, c.scale);
        EXPECT_NEAR(director().getViewMapping().offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(director().getViewMapping().offset.y, c.offset.y, 1e-3f);
        // The frame's centre is the design area's centre.
        Vec2 centre = director().convertToDesign(Vec2(c.w * 0.5f, c.h * 0.5f));
        EXPECT_NEAR(centre.x, 160.f, 1e-3f);
        EXPECT_NEAR(centre.y, 240.f, 1e-3f);
    }
    director().setHostResolutionPolicy(std::nullopt);  // the game's choice is back
    // The frame is still 1000 x 700 from the last case: the larger ratio is 3.125, and 700 / 3.125
    // = 224 points of height stay visible.
    EXPECT_EQ(director().getVisibleSize(), Size(320, 224));
}

TEST_F(DirectorTest, ShowingAllClipsEveryFrameToTheDesignArea) {
    enginetest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    runScene();
    frames(1);
    director().setHostResolutionPolicy(ResolutionPolicy::ShowAll);
    int deepest = 0;
    // A node that records how many clip rectangles are active while it is being drawn. The depth
    // after the frame cannot show this, since it is back at 0 by then.
    struct Probe : Node {
        int* deepest;
        enginetest::RecordingRenderer* r;
        void draw(Renderer&, const AffineTransform&) override { *deepest = std::max(*deepest, r->clipDepth); }
    };
    auto* probe = new Probe();
    probe->autorelease();
    probe->deepest = &deepest;
    probe->r = &renderer;
    director().getRunningScene()->addChild(probe);
    frames(1);
    EXPECT_EQ(deepest, 1);                // drawn inside the clip
    EXPECT_EQ(renderer.clipDepth, 0);     // and the clip is popped before the frame ends
    // The renderer is a local object, so the director must let go of it before the test returns.
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, NeedsAFrameOnlyWhileSomethingCanChangeThePicture) {
    enginetest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = runScene();
    EXPECT_TRUE(director().needsFrame());  // a new scene is not drawn yet
    frames(1);
    EXPECT_FALSE(director().needsFrame());

    struct Step { const char* what; std::function<void()> change; int framesBusy; };
    Node* node = Node::create();
    scene->addChild(node);
    // Each step must leave the director idle for the next one. An action or timer of 0.05 s needs
    // 3 frames, while a plain change needs a single redraw. The scene change comes last because it
    // takes away the scene that holds the node used by the first steps.
    const Step steps[] = {
        {"an action", [&] { node->runAction(DelayTime::create(0.05f)); }, 3},
        {"a timer", [&] { node->scheduleOnce([](float) {}, 0.05f, "once"); }, 3},
        {"a new frame size", [&] { director().setFrameSize(300, 500); }, 1},
        {"another clear colour", [&] { director().setClearColor(Color4B(1, 2, 3, 255)); }, 1},
        {"input", [&] { director().setNeedsDraw(); }, 1},
        {"a scene change", [&] { director().replaceScene(Scene::create()); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        int busy = 0;
        // The limit of 100 turns a director that never becomes idle into a failed comparison
        // rather than an endless loop.
        while (director().needsFrame() && busy < 100) {
            frames(1);
            ++busy;
        }
        EXPECT_EQ(busy, s.framesBusy);
    }
    director().setClearColor(Color4B(1, 2, 3, 255));
    EXPECT_FALSE(director().needsFrame());  // the same colour again changes nothing
    director().stopAnimation();
    EXPECT_FALSE(director().needsFrame());  // in the background nothing runs
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, BadViewSettingsAreIgnored) {
    // One bad value is enough to reject a call: the height of 100 and the policy passed along with
    // an invalid number have no effect either, and the defaults stay.
    director().setFrameSize(0, 100);
    director().setDesignResolutionSize(-1, 5, ResolutionPolicy::NoBorder);
    director().setAnimationInterval(0.f);
    director().setContentScaleFactor(0.f);
    EXPECT_EQ(director().getFrameSize(), Size(320, 480));
    EXPECT_EQ(director().getWinSize(), Size(320, 480));
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.f / 60.f);
    EXPECT_EQ(director().getContentScaleFactor(), 1.f);
}

// [SECTION] Scene changes without transitions

TEST_F(DirectorTest, ScenesChangeInTheDocumentedCallbackOrder) {
    // The first scene enters at once, without a frame, unlike the later changes. In each of those
    // the old scene has left completely before the new one enters, and a scene uncovered by a pop
    // gets the same enter callbacks as a new one.
    director().runWithScene(scene("A"));
    EXPECT_EQ(log, (Log{"A:onEnter", "A:onEnterTransitionDidFinish"}));
    log.clear();
    director().replaceScene(scene("B"));
    EXPECT_TRUE(log.empty()) << "the change waits for the end of the frame";
    frames(1);
    EXPECT_EQ(log, (Log{"A:onExitTransitionDidStart", "A:onExit", "B:onEnter", "B:onEnterTransitionDidFinish"}));
    log.clear();
    director().pushScene(scene("C"));
    frames(1);
    EXPECT_EQ(log, (Log{"B:onExitTransitionDidStart", "B:onExit", "C:onEnter", "C:onEnterTransitionDidFinish"}));
    log.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(log, (Log{"C:onExitTransitionDidStart", "C:onExit", "B:onEnter", "B:onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, CodeAfterReplaceStillRunsInTheOldScene) {
    Scene* a = scene("A");
    director().runWithScene(a);
    bool stillA = false;
    // A delay of 0 fires in the next frame, so the replace is requested from inside the running
    // scene's own timer. The scene must stay current and running until that callback has returned.
    a->scheduleOnce(
        [&](float) {
            director().replaceScene(scene("B"));
            stillA = director().getRunningScene() == a && a->isRunning();
        },
        0.f, "go");
    frames(1);
    EXPECT_TRUE(stillA);
    EXPECT_NE(director().getRunningScene(), a);
}

TEST_F(DirectorTest, AReplacedSceneIsCleanedUpAndFreedButAPushedOneWaits) {
    bool aGone = false, bGone = false;
    Scene* a = scene("A", &aGone);
    director().runWithScene(a);
    int aTicks = 0;
    // The push is only carried out at the end of the first frame, so the timer still ticks once
    // and then misses two frames. After the pop, the first frame still belongs to B and the next
    // two tick again, which gives 3.
    a->schedule([&](float) { ++aTicks; }, 0.f, "tick");
    director().pushScene(scene("B", &bGone));
    frames(3);
    EXPECT_FALSE(aGone);
    EXPECT_EQ(aTicks, 1) << "a covered scene's timers pause";
    EXPECT_EQ(director().getSceneCount(), 2u);
    director().popScene();
    frames(3);
    EXPECT_TRUE(bGone);
    EXPECT_EQ(aTicks, 3) << "and resume when it comes back";
    director().replaceScene(scene("C"));
    frames(1);
    EXPECT_TRUE(aGone);
}

TEST_F(DirectorTest, SeveralChangesInOneFrameSettleOnTheLast) {
    director().runWithScene(scene("A"));
    log.clear();
    // Nothing is carried out between these calls; only the resulting stack counts. B is pushed and
    // popped before any frame, so it gets no callbacks, and A is left once, straight to C.
    director().pushScene(scene("B"));
    director().popScene();
    director().replaceScene(scene("C"));
    frames(1);
    EXPECT_EQ(log, (Log{"A:onExitTransitionDidStart", "A:onExit", "C:onEnter", "C:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(DirectorTest, EndingExitsEveryScene) {
    bool aGone = false;
    director().runWithScene(scene("A", &aGone));
    director().pushScene(scene("B"));
    frames(1);
    log.clear();
    // Ending is also a request that waits for the frame. A already exited when B covered it, so it
    // logs nothing more but must still be freed.
    director().end();
    EXPECT_FALSE(director().hasEnded());
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log, (Log{"B:onExitTransitionDidStart", "B:onExit"}));
    EXPECT_TRUE(aGone);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTime) {
    Scene* a = scene("A");
    director().runWithScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0.f, "tick");
    director().stopAnimation();
    // The stopped frames are dropped, not saved up: after the restart one frame gives one tick.
    frames(10);
    EXPECT_EQ(ticks, 0);
    director().startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

// [SECTION] Transitions

TEST_F(DirectorTest, TransitionsCallBackInOrderAndHandOverWhenTheyEnd) {
    // All four kinds have to keep the same contract, so each runs through the same checks from a
    // fresh director.
    struct Case {
        const char* what;
        Scene* (*make)(Scene*);
    } cases[] = {
        {"horizontal flip 1 s", [](Scene* s) -> Scene* { return TransitionFlipX::create(1.f, s); }},
        {"slide in 1 s", [](Scene* s) -> Scene* { return TransitionSlideInR::create(1.f, s); }},
        {"fade 1 s", [](Scene* s) -> Scene* { return TransitionFade::create(1.f, s); }},
        {"cross-fade 1 s", [](Scene* s) -> Scene* { return TransitionCrossFade::create(1.f, s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director().reset();
        // Cleared after the reset, because leaving the previous case's scenes can write to the
        // log.
        log.clear();
        bool oldGone = false;
        director().runWithScene(scene("A", &oldGone));
        log.clear();
        Scene* b = scene("B");
        director().replaceScene(c.make(b));
        frames(1);
        // Each scene gets only the first half of its callbacks now; A:onExit and
        // B:onEnterTransitionDidFinish wait for the end of the transition.
        EXPECT_EQ(log, (Log{"A:onExitTransitionDidStart", "B:onEnter"}));
        EXPECT_TRUE(director().isInTransition());
        log.clear();
        // The first frame only put the transition in place, so 1 s ends 60 frames later: 59 pass
        // without a callback and the next one hands over to B.
        frames(59);
        EXPECT_TRUE(log.empty());
        frames(1);  // 1 s after the change took effect
        EXPECT_EQ(log, (Log{"A:onExit", "B:onEnterTransitionDidFinish"}));
        EXPECT_EQ(director().getRunningScene(), b);
        EXPECT_FALSE(director().isInTransition());
        // The handover and the release of the old scene are checked apart: it may live until one
        // frame later.
        frames(1);
        EXPECT_TRUE(oldGone);
    }
}

TEST_F(DirectorTest, PushingWithATransitionKeepsTheCoveredSceneForThePop) {
    bool aGone = false;
    director().runWithScene(scene("A", &aGone));
    director().pushScene(TransitionSlideInR::create(0.3f, scene("B")));
    // One frame for the push to take effect and 18 for the 0.3 s. After the handover B stands in
    // the transition's place on the stack, so the count is 2 and a single pop leads back to A.
    frames(19);
    EXPECT_FALSE(aGone);
    EXPECT_EQ(director().getSceneCount(), 2u);
    log.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(log, (Log{"B:onExitTransitionDidStart", "B:onExit", "A:onEnter", "A:onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, InputIsOffWhileATransitionRuns) {
    Scene* a = scene("A");
    director().runWithScene(a);
    int began = 0, cancelled = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // The comma counts the touch and then returns true, which claims it. Only the listener that
    // claimed a touch hears how it goes on, including its cancellation.
    l->onTouchBegan = [&](const Touch&) { return ++began, true; };
    l->onTouchCancelled = [&](const Touch&) { ++cancelled; };
    director().getEventDispatcher().addEventListenerWithFixedPriority(l, 1);
    // This finger goes down before the change and is never lifted, so it is still held when the
    // transition starts.
    director().getEventDispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
    director().replaceScene(TransitionFade::create(0.5f, scene("B")));
    frames(1);
    EXPECT_EQ(cancelled, 1) << "a finger held across the change is cancelled";
    director().getEventDispatcher().dispatchTouch(TouchPhase::TouchBegan, 1, Vec2(1, 1));
    EXPECT_EQ(began, 1);
    // 30 frames are the 0.5 s of the transition. The listener was not removed in between, so a new
    // touch reaches it again.
    frames(30);
    director().getEventDispatcher().dispatchTouch(TouchPhase::TouchBegan, 2, Vec2(1, 1));
    EXPECT_EQ(began, 2);
}

TEST_F(DirectorTest, AReplaceDuringATransitionEndsBothOfItsScenes) {
    bool aGone = false, bGone = false;
    director().runWithScene(scene("A", &aGone));
    director().replaceScene(TransitionFlipX::create(1.f, scene("B", &bGone)));
    // One frame starts the transition and nine run it, far from its 60, so both A and B are in the
    // middle of their callbacks when C is requested.
    frames(10);
    log.clear();
    director().replaceScene(scene("C"));
    frames(2);
    // A already had its first exit callback, so only onExit is due. B leaves without ever
    // receiving onEnterTransitionDidFinish, so cleanup code must not count on that call having
    // come.
    EXPECT_EQ(log, (Log{"A:onExit", "B:onExitTransitionDidStart", "B:onExit", "C:onEnter",
                        "C:onEnterTransitionDidFinish"}));
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
}

TEST_F(DirectorTest, TransitionsDrawBothScenesOverTheirCourse) {
    enginetest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    // Each scene draws one full layer, and its red value tells in the recorded vertices which
    // scene a batch came from.
    auto coloured = [](uint8_t red) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(red, 0, 0, 255)));
        return s;
    };
    director().runWithScene(coloured(1));
    director().replaceScene(TransitionCrossFade::create(1.f, coloured(2)));
    // One frame for the change and 30 for half of the second. The old scene is drawn first and
    // opaque, the new one over it at half opacity, 255 / 2, about 128.
    frames(31);  // half way
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].vertices[0].color, Color4B(1, 0, 0, 255));
    EXPECT_EQ(renderer.batches[1].vertices[0].color.r, 2);
    EXPECT_NEAR(renderer.batches[1].vertices[0].color.a, 128, 3);

    director().replaceScene(TransitionFlipX::create(1.f, coloured(3)));
    // The old scene turns away during the first half, 90 degrees in 0.5 s, so 15 frames after the
    // change it stands at 45 degrees. Its width is then 320 * 0.707, about 226, and it is the only
    // scene drawn.
    frames(16);  // the change cut the cross-fade short, then 0.25 s: old scene at cos 45 degrees
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& v = renderer.batches[0].vertices;
    EXPECT_EQ(v[0].color.r, 2);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 320.f * std::cos(3.14159265f / 4.f), 2.f);
    // The two ends of an edge centred at 160 add up to 320.
    EXPECT_NEAR(v[0].position.x + v[1].position.x, 320.f, 0.01f) << "squashed about the centre";

    director().replaceScene(TransitionFade::create(1.f, coloured(4)));
    // 61 frames let the fade finish, so scene 4 stands alone before the next fade is measured.
    frames(61);
    director().replaceScene(TransitionFade::create(1.f, coloured(5)));
    // The black cover reaches full strength at the half, so at a quarter it is at half, about 128,
    // and still lies over the old scene.
    frames(16);  // a quarter: old scene under half-covering black
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].vertices[0].color.r, 4);
    EXPECT_EQ(renderer.batches[1].vertices[0].color.r, 0);
    EXPECT_NEAR(renderer.batches[1].vertices[0].color.a, 128, 3);

    // With the 16 frames above this makes 62, enough for the fade to end before the slide begins.
    frames(46);
    director().replaceScene(TransitionSlideInR::create(1.f, coloured(6)));
    frames(1);
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_GT(renderer.batches[1].vertices[0].position.x, 300.f) << "the new scene starts at the right edge";
    // After its full second only the new scene is drawn, at its normal place.
    frames(60);
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].vertices[0].position, Vec2(0, 0));
}

// [SECTION] Frame

TEST_F(DirectorTest, TheFrameRateReadoutDrawsWhenAsked) {
    enginetest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().runWithScene(Scene::create());
    frames(1);
    // An empty scene draws nothing, so any batch in the next frame must come from the readout.
    EXPECT_TRUE(renderer.batches.empty());
    director().setDisplayStats(true);
    frames(1);
    ASSERT_EQ(renderer.batches.size(), 1u);
    // "60": a backdrop and the lit cells of two digits.
    EXPECT_EQ(renderer.batches[0].vertices.size(), 4u * (1 + 12 + 12));
    EXPECT_EQ(renderer.frames, 2);
}
