/*
 * Sends made-up touches through a scene to a button and checks what the button reports, what a
 * listener beneath it still receives, and how widgets settle their size. The ButtonTouches fixture
 * gathers event types, clicks and lower-listener hits in its fields, and its tests reshape the
 * button or its parent before tapping. Those records add up within a test, so one that taps
 * repeatedly clears them or counts the earlier taps in. The two WidgetSize tests use no touches
 * and build their own widgets.
 */
#include "engine/ui/Widget.h"

#include <vector>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using test::UiTestScene;
using T = TouchEventType;

// A 100 x 50 button with its bottom-left corner at (50, 100), recording what it reports.
class ButtonTouches : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        button = Button::create();
        // While a widget ignores custom sizes, setContentSize only records the value (see
        // WidgetSize below), so this lets the 100 x 50 take effect.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(100, 50));
        // With a zero anchor the position is the bottom-left corner, so the button covers x
        // 50..150 and y 100..150; the points in the tests rely on that.
        button->setAnchorPoint(Vec2());
        button->setPosition(50, 100);
        button->addTouchEventListener([this](Widget* sender, T type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        button->addClickEventListener([this](Widget*) { ++clicks; });
        scene->addChild(button);
        // Something beneath the button that would like every touch.
        auto* below = EventListenerTouchOneByOne::create();
        // Returning true claims the touch. Only begans are counted, so a tap that gets through
        // adds exactly one.
        below->onTouchBegan = [this](const Touch&) { ++belowBegan; return true; };
        Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(below, 1);
    }

    Button* button = nullptr;
    std::vector<T> events;
    int clicks = 0;
    int belowBegan = 0;
};

TEST_F(ButtonTouches, FiresEndedOnceWhenTheFingerLiftsInside) {
    tap(Vec2(60, 110));
    EXPECT_EQ(events, (std::vector<T>{T::TouchEventBegan, T::TouchEventEnded}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowBegan, 0) << "the button swallows the touch it claims";
}

TEST_F(ButtonTouches, ReportsCancelledNotEndedWhenTheFingerLiftsOutside) {
    touch(TouchPhase::TouchBegan, Vec2(60, 110));
    // Far outside the button, yet still reported as moved: the touch was claimed when it began.
    touch(TouchPhase::TouchMoved, Vec2(300, 300));
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::TouchEnded, Vec2(300, 300));
    EXPECT_EQ(events, (std::vector<T>{T::TouchEventBegan, T::TouchEventMoved, T::TouchEventCanceled}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTouches, IsHighlightedOnlyWhileTheFingerIsDownInside) {
    touch(TouchPhase::TouchBegan, Vec2(60, 110));
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::TouchMoved, Vec2(10, 10));
    EXPECT_FALSE(button->isHighlighted());
    // Sliding back in restores the highlight, and lifting there is still a click, although the
    // finger had left in between.
    touch(TouchPhase::TouchMoved, Vec2(149, 149));
    EXPECT_TRUE(button->isHighlighted()) << "edges count as inside";
    touch(TouchPhase::TouchEnded, Vec2(149, 149));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouches, IgnoresTouchesThatBeginOutside) {
    // One point left of the edge at x 50, then one point above the edge at y 150; both reach the
    // listener beneath, hence 2.
    tap(Vec2(49, 110));
    tap(Vec2(60, 151));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(belowBegan, 2);
}

TEST_F(ButtonTouches, DisabledOrTouchDisabledSwallowsNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the button is
        // passed in.
        void (*disable)(Button*);
    };
    const Case cases[] = {
        {"disabled", [](Button* b) { b->setEnabled(false); }},
        {"touch disabled", [](Button* b) { b->setTouchEnabled(false); }},
        {"invisible", [](Button* b) { b->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one button and one set of records, so each starts from zero.
        belowBegan = 0;
        events.clear();
        c.disable(button);
        tap(Vec2(60, 110));
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(belowBegan, 1) << "the touch reaches what lies beneath";
        // Undoes all three switches whichever was thrown, so the next case tests its own cause
        // alone.
        button->setEnabled(true);
        button->setTouchEnabled(true);
        button->setVisible(true);
    }
}

TEST_F(ButtonTouches, WithoutSwallowingLetsTheTouchThroughToo) {
    button->setSwallowTouches(false);
    tap(Vec2(60, 110));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(ButtonTouches, CanRemoveItselfFromItsHandler) {
    button->addTouchEventListener([this](Widget* sender, T type) {
        events.push_back(type);
        // Removing the parent takes the button out of the scene while its own handler is still
        // running.
        if (type == T::TouchEventEnded) sender->getParent()->removeFromParent();
    });
    auto* panel = Layout::create();
    // Removing the button drops its old parent's reference, which could be the last; this one
    // keeps it alive until the panel holds it. The other tests that move the button do the same.
    button->retain();
    button->removeFromParent();
    panel->addChild(button);
    button->release();
    scene->addChild(panel);
    tap(Vec2(60, 110));
    step(2);
    // Reads only the fixture's record, since the button may be gone by now.
    EXPECT_EQ(events.back(), T::TouchEventEnded);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ButtonTouches, OffersClaimedTouchesToItsWidgetParentUnlessPropagationIsOff) {
    struct Recorder : Layout {
        std::vector<T> seen;
        // Logs the type, then passes the call on so the layout's usual handling still runs.
        void interceptTouchEvent(T type, Widget* sender, const Touch& touch) override {
            seen.push_back(type);
            Layout::interceptTouchEvent(type, sender, touch);
        }
    };
    // Layout::create would make a plain Layout, so the recorder is made by hand and autoreleased,
    // leaving the scene to own it.
    auto* parent = new Recorder();
    parent->autorelease();
    parent->setContentSize(Size(320, 480));
    button->retain();
    button->removeFromParent();
    parent->addChild(button);
    button->release();
    scene->addChild(parent);
    tap(Vec2(60, 110));
    EXPECT_EQ(parent->seen, (std::vector<T>{T::TouchEventBegan, T::TouchEventEnded}));
    parent->seen.clear();
    button->setPropagateTouchEvents(false);
    tap(Vec2(60, 110));
    EXPECT_TRUE(parent->seen.empty());
}

TEST_F(ButtonTouches, ClippingParentCutsTouchesAway) {
    auto* clip = Layout::create();
    clip->setClippingEnabled(true);
    clip->setContentSize(Size(80, 480));  // covers x 0..80: the button's left 30 points
    button->retain();
    button->removeFromParent();
    clip->addChild(button);
    button->release();
    scene->addChild(clip);
    // x 100 is on the button but past the clip's right edge at 80; x 60 below lies within both, so
    // only that tap clicks.
    tap(Vec2(100, 110));
    EXPECT_TRUE(events.empty());
    tap(Vec2(60, 110));
    EXPECT_EQ(clicks, 1);
}

TEST(WidgetSize, FollowsItsNaturalSizeOnlyWhileIgnoringCustomSizes) {
    struct Natural : Widget {
        Size getVirtualRendererSize() const override { return Size(30, 20); }
        void refresh() { updateContentSizeWithVirtualRenderer(); }
    };
    auto* w = new Natural();
    w->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(w->getContentSize(), Size(30, 20));
    w->setContentSize(Size(100, 10));
    EXPECT_EQ(w->getContentSize(), Size(30, 20));
    EXPECT_EQ(w->getCustomSize(), Size(100, 10));
    // Leaving the natural size applies the custom size recorded above, with no second
    // setContentSize.
    w->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(w->getContentSize(), Size(100, 10));
    // The widget never gets a parent or an autorelease, so the reference from new is given back
    // here.
    w->release();
}

TEST(WidgetSize, AppliesPercentSizeAndPositionOfItsParent) {
    // There is no fixture here, so the test resets the shared Director itself, before and after.
    Director::getInstance().reset();
    auto* parent = Layout::create();
    parent->setContentSize(Size(200, 100));
    auto* child = Widget::create();
    child->setSizeType(Widget::SizeType::SizePercent);
    child->setSizePercent(Vec2(0.5f, 0.25f));
    child->setPositionType(Widget::PositionType::PositionPercent);
    child->setPositionPercent(Vec2(0.1f, 1.f));
    parent->addChild(child);
    parent->forceDoLayout();
    // Half of 200 by a quarter of 100 gives 100 x 25; the position is 0.1 of 200 and all of 100.
    EXPECT_EQ(child->getContentSize(), Size(100, 25));
    EXPECT_EQ(child->getPosition(), Vec2(20, 100));
    parent->setContentSize(Size(400, 200));
    parent->forceDoLayout();
    // The fractions are kept rather than the results, so the next layout works from the new parent
    // size: 0.5 of 400 and 0.25 of 200.
    EXPECT_EQ(child->getContentSize(), Size(200, 50));
    Director::getInstance().reset();
}

}  // namespace
}  // namespace engine::ui
