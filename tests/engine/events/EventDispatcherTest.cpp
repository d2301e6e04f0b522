/*
 * Feeds touches and keys into the director's event dispatcher and checks which listeners hear
 * them, in what order and for how long. Listeners from recorder() append "name:phase" to a shared
 * log, and the tests compare the whole log, so a missing call, an extra one and a wrong order all
 * fail alike. A touch is first offered as a began event, and the listeners that claim it get its
 * later phases. Removed nodes are freed when frames() runs, not within tap(), which the tests on
 * lifetime rely on.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/director/DirectorFixture.h"

using namespace engine;
using enginetest::TrackedNode;

namespace {

class EventDispatcherTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = runScene();
    }
    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // A listener that writes "name:phase" for each callback and claims when `claim` is true.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim = true, bool swallow = true) {
        // The callbacks hold this and write to log, so they must not run after the fixture is
        // gone. They ignore the touch position: whether a touch is claimed depends on the flag
        // alone.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](const Touch&) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        return l;
    }
    // Both phases go out with no frame between them, so a node removed while the tap is handled
    // still exists when this returns.
    void tap(Vec2 p = Vec2(10, 10), int id = 0) {
        dispatcher().dispatchTouch(TouchPhase::TouchBegan, id, p);
        dispatcher().dispatchTouch(TouchPhase::TouchEnded, id, p);
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

// [SECTION] Order and swallowing

TEST_F(EventDispatcherTest, AModalLayerOnTopSwallowsEveryTouch) {
    Layer* board = Layer::create();
    Layer* overlay = LayerColor::create(Color4B(0, 0, 0, 0));
    scene->addChild(board, 1);
    scene->addChild(overlay, 1000);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("board"), board);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("overlay"), overlay);
    dispatcher().addEventListenerWithFixedPriority(recorder("tiles"), 30);
    // The overlay is asked first and swallows the touch, so neither the board nor the fixed
    // listener at 30 sees it begin, and the end goes to the claimer alone. Once the overlay is
    // gone, the same tap reaches the board, which in turn swallows it before the fixed listener.
    tap();
    EXPECT_EQ(log, (Log{"overlay:began", "overlay:ended"}));
    log.clear();
    overlay->removeFromParent();
    tap();
    EXPECT_EQ(log, (Log{"board:began", "board:ended"}));
}

TEST_F(EventDispatcherTest, OffersTouchesInPriorityThenFrontToBackOrder) {
    // Without claims every listener is offered the touch: the order shows.
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    Node* behindParent = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 0);  // same z, arrived later: in front
    front->addChild(frontChild, 0);
    front->addChild(behindParent, -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed30", false), 30);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-5", false), -5);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed30b", false), 30);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back", false), back);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front", false), front);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("frontChild", false), frontChild);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("behindParent", false), behindParent);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
    // Negative priorities come before the scene graph and positive ones after it, with ties such
    // as the two at 30 in order of registration. Within the graph a child at z 0 lies in front of
    // its parent and a child at -1 behind it, and the whole front subtree comes before back.
    EXPECT_EQ(log, (Log{"fixed-5:began", "frontChild:began", "front:began", "behindParent:began", "back:began",
                        "fixed30:began", "fixed30b:began"}));
}

TEST_F(EventDispatcherTest, ClaimersThatDoNotSwallowShareTheTouch) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Claiming and swallowing are separate: a and b claim but let the touch pass on, so all three
    // listeners hear it begin. The move and the end then go to the two claimers in the same order,
    // b first because it was added later at the same z.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("a", true, false), a);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("b", true, false), b);
    dispatcher().addEventListenerWithFixedPriority(recorder("declines", false), 1);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
    dispatcher().dispatchTouch(TouchPhase::TouchMoved, 0, Vec2(2, 1));
    dispatcher().dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(3, 1));
    EXPECT_EQ(log, (Log{"b:began", "a:began", "declines:began", "b:moved", "a:moved", "b:ended", "a:ended"}));
}

TEST_F(EventDispatcherTest, HiddenNotRunningAndDisabledListenersHearNothing) {
    Node* hiddenParent = Node::create();
    Node* inHidden = Node::create();
    hiddenParent->addChild(inHidden);
    scene->addChild(hiddenParent);
    // The listener's own node is not hidden itself; its parent's state is what silences it.
    hiddenParent->setVisible(false);
    Node* outside = Node::create();
    outside->retain();
    Node* shown = Node::create();
    scene->addChild(shown);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("inHidden", false), inHidden);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("outside", false), outside);
    auto* disabled = recorder("disabled", false);
    dispatcher().addEventListenerWithSceneGraphPriority(disabled, shown);
    // Disabled after it was registered, so the flag has to count at dispatch and not just on
    // adding.
    disabled->setEnabled(false);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed", false), 1);
    tap();
    EXPECT_EQ(log, (Log{"fixed:began"}));
    outside->release();
}

// [SECTION] Touch records

TEST_F(EventDispatcherTest, TouchesCarryTheirStartAndPreviousLocations) {
    std::vector<Touch> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](const Touch& t) { seen.push_back(t); return true; };
    l->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    l->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
    dispatcher().addEventListenerWithFixedPriority(l, 1);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 3, Vec2(1, 1));
    dispatcher().dispatchTouch(TouchPhase::TouchMoved, 3, Vec2(4, 5));
    dispatcher().dispatchTouch(TouchPhase::TouchMoved, 7, Vec2(9, 9));  // never began: ignored
    dispatcher().dispatchTouch(TouchPhase::TouchEnded, 3, Vec2(6, 5));
    ASSERT_EQ(seen.size(), 3u);
    // The first move goes from (1,1) to (4,5), a delta of (3,4). By the end the previous location
    // has advanced to (4,5) while the start is still (1,1).
    EXPECT_EQ(seen[1].getId(), 3);
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(1, 1));
    EXPECT_EQ(seen[1].getDelta(), Vec2(3, 4));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(1, 1));
    EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(4, 5));
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, AnUnclaimedTouchBringsNoMoreEvents) {
    dispatcher().addEventListenerWithFixedPriority(recorder("declines", false), 1);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
    dispatcher().dispatchTouch(TouchPhase::TouchMoved, 0, Vec2(2, 1));
    dispatcher().dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(2, 1));
    EXPECT_EQ(log, (Log{"declines:began"}));
}

TEST_F(EventDispatcherTest, DisablingCancelsTouchesInProgressAndDropsEvents) {
    dispatcher().addEventListenerWithFixedPriority(recorder("l"), 1);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
    // Disabling answers the open claim with a cancel. The end that follows and the whole next tap
    // are dropped, not saved up, so after enabling the log goes on with a fresh began for the same
    // finger.
    dispatcher().setEnabled(false);
    dispatcher().dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(1, 1));
    tap();
    dispatcher().setEnabled(true);
    tap();
    EXPECT_EQ(log, (Log{"l:began", "l:cancelled", "l:began", "l:ended"}));
}

TEST_F(EventDispatcherTest, AFingerThatBeginsAgainCancelsEveryClaimerEvenWhenOneLeavesOnCancel) {
    // The host lost the end of finger 0: its claimers are cancelled before it starts again, and
    // a claimer that removes itself on cancel must not make the next one miss the cancel.
    auto* leaver = recorder("a", true, false);
    // Replaces the handler set by recorder(), so it has to write its own log entry. The removal
    // happens while the claimers of the touch are still being cancelled one after another.
    leaver->onTouchCancelled = [&, leaver](const Touch&) {
        log.push_back("a:cancelled");
        dispatcher().removeEventListener(leaver);
    };
    dispatcher().addEventListenerWithFixedPriority(leaver, 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("b", true, false), 2);
    dispatcher().addEventListenerWithFixedPriority(recorder("c", true, false), 3);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
    // Same id with no end in between. All three claimers of the old touch are cancelled first,
    // then the new touch is offered to the two still registered, b and c, and they alone get the
    // end.
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(2, 2));
    dispatcher().dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"a:began", "b:began", "c:began", "a:cancelled", "b:cancelled", "c:cancelled", "b:began",
                        "c:began", "b:ended", "c:ended"}));
}

// [SECTION] Changes during dispatch

TEST_F(EventDispatcherTest, AnOverlayRemovingItselfInItsOwnButtonHandlerStaysAliveUntilTheFrameEnds) {
    bool destroyed = false;
    auto* overlay = TrackedNode::create("overlay", nullptr, &destroyed);
    Node* button = Node::create();
    overlay->addChild(button);
    scene->addChild(overlay, 1000);
    frames(1);  // only the scene holds it now
    bool safeAfter = false;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](const Touch&) { return true; };
    l->onTouchEnded = [&, button](const Touch&) {
        button->getParent()->removeFromParent();  // the overlay goes, with its button
        // The handler may still read its button and overlay (ASan would flag a freed read).
        safeAfter = !destroyed && button->getParent() == overlay && !overlay->isRunning();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, button);
    tap();
    EXPECT_TRUE(safeAfter);
    EXPECT_FALSE(destroyed);
    // Destruction waits for this frame; the overlay takes the button along, and the button its
    // listener.
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(dispatcher().getListenerCount(), 0u) << "the button's listener went with it";
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringAnEventHearsNothingMore) {
    auto* first = EventListenerTouchOneByOne::create();
    auto* second = recorder("second", false);
    first->onTouchBegan = [&](const Touch&) {
        log.push_back("first:began");
        // first runs at -1, so second is taken out before its turn at 1 within the same event.
        // first then removes itself from inside its own callback, which must still be able to
        // finish and return.
        dispatcher().removeEventListener(second);
        dispatcher().removeEventListener(first);
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithFixedPriority(second, 1);
    tap();
    tap();
    EXPECT_EQ(log, (Log{"first:began"}));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, AListenerAddedDuringAnEventFirstHearsTheNextOne) {
    auto* adder = EventListenerTouchOneByOne::create();
    bool added = false;
    adder->onTouchBegan = [&](const Touch&) {
        // At priority 5 the new listener would come after this one in the same event if it could
        // join; the empty log after the first tap shows that it does not. The flag keeps the
        // second tap from adding another.
        if (!added) dispatcher().addEventListenerWithFixedPriority(recorder("late", false), 5);
        added = true;
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(adder, 1);
    tap();
    EXPECT_TRUE(log.empty());
    tap();
    EXPECT_EQ(log, (Log{"late:began"}));
}

TEST_F(EventDispatcherTest, ATouchInjectedFromACallbackArrivesAfterTheCurrentOne) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](const Touch& t) {
        log.push_back("began" + std::to_string(t.getId()));
        // The inner dispatch returns before touch 1 is delivered, which is why after0 comes ahead
        // of began1. The id check keeps touch 1 from injecting itself again.
        if (t.getId() == 0) dispatcher().dispatchTouch(TouchPhase::TouchBegan, 1, Vec2(0, 0));
        log.push_back("after" + std::to_string(t.getId()));
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(l, 1);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"began0", "after0", "began1", "after1"}));
}

TEST_F(EventDispatcherTest, RegisteringTheSameListenerTwiceFiresItOnce) {
    LogCapture capture;
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = recorder("once", false);
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    // A repeat under the other kind of priority adds nothing either. Had each call counted, one
    // tap would log three entries.
    dispatcher().addEventListenerWithFixedPriority(l, 3);
    tap();
    EXPECT_EQ(log, (Log{"once:began"}));
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    EXPECT_TRUE(capture.contains("already registered"));
}

TEST_F(EventDispatcherTest, ADestroyedNodeTakesItsListenersWithIt) {
    Node* node = Node::create();
    scene->addChild(node);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("a"), node);
    dispatcher().addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), node);
    EXPECT_EQ(dispatcher().getListenerCount(), 2u);
    node->removeFromParent();
    // The count is read after a frame because removal alone does not destroy the node. Both kinds
    // of listener, touch and keyboard, have to go with it.
    frames(1);
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

// [SECTION] Keys

TEST_F(EventDispatcherTest, KeyboardListenersHearPressesAndReleasesOfRunningNodes) {
    std::vector<std::string> keys;
    Node* node = Node::create();
    scene->addChild(node);
    auto* sceneKeys = EventListenerKeyboard::create();
    sceneKeys->onKeyReleased = [&](KeyCode k) { keys.push_back(k == KeyCode::KeyBack ? "node:back" : "node:other"); };
    dispatcher().addEventListenerWithSceneGraphPriority(sceneKeys, node);
    auto* global = EventListenerKeyboard::create();
    global->onKeyPressed = [&](KeyCode k) { keys.push_back(k == KeyCode::KeyO ? "global:O" : "global:other"); };
    dispatcher().addEventListenerWithFixedPriority(global, 1);
    dispatcher().dispatchKey(KeyCode::KeyO, true);
    dispatcher().dispatchKey(KeyCode::KeyBack, false);
    // The extra reference keeps the node alive, so the silence that follows comes from its not
    // running and not from its destruction.
    node->retain();
    node->removeFromParent(false);
    dispatcher().dispatchKey(KeyCode::KeyBack, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"global:O", "node:back"}));
    node->release();
}

TEST_F(EventDispatcherTest, AKeyboardListenerCanBeRemovedWhileATouchIsHeld) {
    Node* node = Node::create();
    scene->addChild(node);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("board"), node);
    auto* keys = EventListenerKeyboard::create();
    // This listener has no callbacks; what counts is that taking it out in mid-touch leaves the
    // board's claim alone, so the end still arrives.
    dispatcher().addEventListenerWithFixedPriority(keys, 1);
    dispatcher().dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(10, 10));
    dispatcher().removeEventListener(keys);
    dispatcher().dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(10, 10));
    EXPECT_EQ(log, (Log{"board:began", "board:ended"}));
}
