/*
 * Drives a scrolling view with touches and stepped frames. The view moves an inner container
 * behind a fixed window: y = -200 shows the top of the content and y = 0 its bottom, so moving the
 * finger up raises y. After a lift the view may keep moving by itself, in a glide, an ease back or
 * a timed scroll, while isAutoScrolling() is true. The tests check both the position and the
 * recorded events, and those that rest the finger before lifting do so to rule out a glide.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using test::UiTestScene;
using E = ScrollView::EventType;

// A 100 x 100 vertical view at (50, 50) over 100 x 300 of content: top shown at y = -200.
class ScrollViewGesture : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(100, 100));
        view->setPosition(50, 50);
        view->setInnerContainerSize(Size(100, 300));
        view->addEventListener([this](ScrollView*, E type) { events.push_back(type); });
        scene->addChild(view);
    }
    float y() const { return view->getInnerContainerPosition().y; }
    // Looks anywhere in the record, for events that others may follow; tests that care about the
    // final one use events.back().
    bool saw(E type) const { return std::find(events.begin(), events.end(), type) != events.end(); }
    // The limit of 600 frames, or ten seconds, keeps a scroll that never stops from hanging the
    // test.
    void settle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && view->isAutoScrolling(); ++i) step();
    }

    ScrollView* view = nullptr;
    std::vector<E> events;
};

TEST_F(ScrollViewGesture, StartsAtTheTopOfItsContent) {
    EXPECT_FLOAT_EQ(y(), -200);
    // The lowest position is the view's height less the content's: 100 - 300 = -200.
    EXPECT_EQ(view->getMinContainerPosition(), Vec2(0, -200));
}

TEST_F(ScrollViewGesture, MovesTheContentWithTheFingerAlongItsDirectionOnly) {
    // The finger moves 30 sideways and 50 up. Only the 50 counts, so y goes from -200 to -150.
    drag(Vec2(100, 60), Vec2(130, 110), 5, false);
    EXPECT_FLOAT_EQ(y(), -150);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0) << "a vertical view ignores sideways moves";
    EXPECT_TRUE(view->isScrolling());
    // The finger rests before lifting: nothing is thrown.
    step(20);
    touch(TouchPhase::TouchEnded, Vec2(130, 110));
    step(30);
    EXPECT_FLOAT_EQ(y(), -150);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_TRUE(saw(E::EventScrollingBegan));
    EXPECT_EQ(events.back(), E::EventScrollingEnded);
}

TEST_F(ScrollViewGesture, GlidesOnAfterAFlickAndComesToRestInside) {
    // The lift comes in the same frame as the last move, so the finger still has its speed.
    drag(Vec2(100, 60), Vec2(100, 90), 3);  // 10 points a frame: 600 points a second
    float released = y();
    EXPECT_FLOAT_EQ(released, -170);
    EXPECT_TRUE(view->isAutoScrolling());
    settle();
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GT(y(), released + 50) << "the glide carries the content on";
    EXPECT_LE(y(), 0.f);
    EXPECT_EQ(events.back(), E::EventScrollingEnded);
}

TEST_F(ScrollViewGesture, WithoutInertiaStopsWhereTheFingerLifts) {
    view->setInertiaScrollEnabled(false);
    drag(Vec2(100, 60), Vec2(100, 90), 3);
    step(30);
    EXPECT_FLOAT_EQ(y(), -170);
}

TEST_F(ScrollViewGesture, WithoutBounceNeverPassesAnEdge) {
    drag(Vec2(100, 140), Vec2(100, 60), 4, false);  // pull the top further down
    EXPECT_FLOAT_EQ(y(), -200);
    touch(TouchPhase::TouchEnded, Vec2(100, 60));
    // A hard flick towards the bottom stops exactly at the bottom edge.
    drag(Vec2(100, 60), Vec2(100, 140), 2);
    settle();
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewGesture, WithBounceFollowsAtHalfSpeedPastTheEdgeAndEasesBack) {
    view->setBounceEnabled(true);
    drag(Vec2(100, 140), Vec2(100, 60), 4, false);  // 80 points down past the top
    // Past the edge the content follows at half speed: -200 - 80 / 2 = -240.
    EXPECT_FLOAT_EQ(y(), -240);
    step(20);
    touch(TouchPhase::TouchEnded, Vec2(100, 60));
    EXPECT_TRUE(saw(E::EventBounceTop));
    // One frame short of the full time the content is still outside; the next step must put it
    // exactly on the edge.
    step(int(ScrollView::kBounceBackSeconds * 60) - 1);
    EXPECT_LT(y(), -200);
    step();
    EXPECT_FLOAT_EQ(y(), -200);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_TRUE(saw(E::EventAutoscrollEnded));
    EXPECT_EQ(events.back(), E::EventScrollingEnded);
}

TEST_F(ScrollViewGesture, WithBounceAFlickPastTheEdgeOvershootsThenSettlesOnIt) {
    view->setBounceEnabled(true);
    drag(Vec2(100, 60), Vec2(100, 150), 3);  // 1800 points a second towards the bottom edge
    // The peak has to be tracked frame by frame, because the content is back on the edge by the
    // time the scroll ends.
    float furthest = y();
    for (int i = 0; i < 600 && view->isAutoScrolling(); ++i) {
        step();
        furthest = std::max(furthest, y());
    }
    EXPECT_GT(furthest, 0.f) << "the glide carries past the edge";
    EXPECT_LE(furthest, 25.f) << "but no further than a quarter of the view";
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_TRUE(saw(E::EventBounceBottom));
}

TEST_F(ScrollViewGesture, ScrollsToTheBottomAndBackInTheTimeAsked) {
    view->scrollToBottom(0.5f, true);
    // 0.5 s is 30 frames, so this stops one before the end.
    step(29);
    EXPECT_LT(y(), 0.f);
    EXPECT_GT(y(), -10.f) << "an attenuated scroll is nearly there before the end";
    step();
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_TRUE(saw(E::EventAutoscrollEnded));
    view->scrollToTop(0.25f, false);
    step(15);
    EXPECT_FLOAT_EQ(y(), -200);
    // A time of 0 moves at once, with no step. The percentage is measured from the top over the
    // 200 points of travel: -200 + 50 = -150.
    view->scrollToPercentVertical(25, 0, false);
    EXPECT_FLOAT_EQ(y(), -150);
}

TEST_F(ScrollViewGesture, KeepsTheTopInPlaceWhenTheContentGrows) {
    // The top is now at 100 - 500 = -400. If y stayed at -200, the view would jump to the middle
    // of the content.
    view->setInnerContainerSize(Size(100, 500));
    EXPECT_FLOAT_EQ(y(), -400);
    view->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 100)) << "never smaller than the view";
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewGesture, ATapOnAChildButtonClicksAndADragFromItScrollsInstead) {
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    // The button covers the whole content, so every touch in the window starts on it and the view
    // has to take drags over.
    button->setContentSize(Size(100, 300));
    button->setAnchorPoint(Vec2());
    int clicks = 0, cancels = 0;
    button->addTouchEventListener([&](Widget*, TouchEventType type) {
        if (type == TouchEventType::TouchEventEnded) ++clicks;
        if (type == TouchEventType::TouchEventCanceled) ++cancels;
    });
    view->addChild(button);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    tap(Vec2(100, 100));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(y(), -200);
    // The finger stays down so that the cancel can be checked before the lift, which must then add
    // no click.
    drag(Vec2(100, 60), Vec2(100, 100), 4, false);
    EXPECT_FLOAT_EQ(y(), -160);
    EXPECT_EQ(cancels, 1) << "the drag takes the touch away from the button";
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::TouchEnded, Vec2(100, 100));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewGesture, IgnoresTouchesOutsideItsWindow) {
    // The finger stays between y = 20 and 45, below the window's bottom edge at 50.
    drag(Vec2(100, 20), Vec2(100, 45), 3);
    step(30);
    EXPECT_FLOAT_EQ(y(), -200);
}

}  // namespace
}  // namespace engine::ui
