/*
 * Tests the alert inside a live scene, with a full-screen button beneath it as a probe. Touches
 * sent at scene positions pass to whatever lies on top, so the probe's counter tells whether the
 * alert swallowed them or let them through. The cases cover the backdrop's fade, the panel's
 * layout, and the two ways an alert is dismissed: its own OK button, with or without a delegate,
 * and buttons supplied by the caller. Several remove the alert from inside a touch handler, where
 * the button being handled must outlive the removal.
 */
#include "ui/AlertLayer.h"

#include <vector>

#include "core/StoredKeys.h"
#include "engine/ui/Button.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;
using ui_test::UiSceneTest;

constexpr const char* kMessage = "You can get more coins by entering the Gold Rush.";

struct RecordingDelegate : AlertLayerDelegate {
    void didTapOkButton(AlertLayer* alert) override {
        // The tap is noted before any removal, so a delegate that removes the alert still counts
        // the tap that caused it.
        taps.push_back(alert);
        if (removes) alert->removeFromParent();
    }
    std::vector<AlertLayer*> taps;
    bool removes = false;
};

// A screen whose full-screen button counts the taps that reach it.
class AlertOnScreen : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Sound is switched on so that the tests can expect the button sound when OK works and its
        // absence when a press is cancelled.
        setSwitch(StoredKeys::PLAY_SOUND_KEY, true);
        Button* screen = Button::create();
        // The probe has no picture or title to take a size from, so it is given the full 320 × 480
        // explicitly, anchored at its lower left corner.
        screen->ignoreContentAdaptWithSize(false);
        screen->setContentSize(Size(320, 480));
        screen->setAnchorPoint(Vec2());
        // Adds 1 for an ended touch and 0 for other events, so a whole tap counts once.
        screen->addTouchEventListener([this](Widget*, TouchEventType t) { below += t == TouchEventType::TouchEventEnded; });
        scene->addChild(screen);
    }
    // Gives null when the panel has no child with the OK tag, or when that child is not a Button.
    Button* okOf(AlertLayer* alert) { return dynamic_cast<Button*>(alert->getPanel()->getChildByTag(AlertLayer::kOkButtonTag)); }
    // Compares addresses without following the alert pointer, so it can be asked about an alert
    // that has already been removed.
    bool isShown(AlertLayer* alert) const {
        for (engine::Node* child : scene->getChildren())
            if (child == alert) return true;
        return false;
    }
    int below = 0;
};

TEST_F(AlertOnScreen, FadesItsBackdropInTo200OverAThirdOfASecond) {
    AlertLayer* alert = AlertLayer::showAlert("GOLD RUSH", kMessage, nullptr, scene);
    EXPECT_EQ(alert->getOpacity(), 0) << "built transparent";
    EXPECT_EQ(alert->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(alert->getContentSize(), engine::Director::getInstance().getWinSize());
    alert->showWithAnimation(true);
    // Nine steps are half of the eighteen after which 200 is expected, so an even fade stands near
    // 200 × 9 / 18 = 100. The bounds of 80 and 120 leave room for rounding and frame timing.
    step(9);
    EXPECT_GT(alert->getOpacity(), 80);
    EXPECT_LT(alert->getOpacity(), 120);
    step(9);
    EXPECT_EQ(alert->getOpacity(), 200);
    EXPECT_EQ(alert->getPanel()->getDisplayedOpacity(), 255) << "only the backdrop fades";
    // Further steps must not carry the opacity past 200.
    step(30);
    EXPECT_EQ(alert->getOpacity(), 200);
}

TEST_F(AlertOnScreen, SitsCentredOverItsParentAndBlocksTouchesBeneathIt) {
    std::vector<std::string> tapped;
    Button* gold = Utilities::createButton("GOLD RUSH", "res/fill-button-yellow.png");
    Button* cancel = Utilities::cancelButton();
    for (Button* b : {gold, cancel})
        b->addTouchEventListener([&tapped](Widget* sender, TouchEventType t) {
            if (t == TouchEventType::TouchEventEnded) tapped.push_back(static_cast<Button*>(sender)->getTitleText());
        });
    AlertLayer* alert = AlertLayer::showAlert("GET MORE COINS", kMessage, std::vector<Widget*>{gold, cancel}, scene);
    alert->showWithAnimation(true);
    EXPECT_EQ(alert->getLocalZOrder(), AlertLayer::kZOrder);
    EXPECT_EQ(alert->getPanel()->getPosition(), Vec2(160, 240));
    EXPECT_EQ(alert->getPanel()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NE(alert->getPanel()->getChildByTag(AlertLayer::kMessageTag), nullptr);
    step(20);

    // Two points near opposite corners test the backdrop and the third tests the panel's own text;
    // none of them may reach the probe or a button.
    for (Vec2 p : {Vec2(5, 5), Vec2(315, 475), centreOf(alert->getPanel()->getChildByTag(AlertLayer::kMessageTag))})
        tap(p);
    EXPECT_EQ(below, 0) << "touches outside the buttons are swallowed";
    EXPECT_TRUE(tapped.empty());
    // Cancel is tapped first although gold was passed first, so the recorded order shows that each
    // tap reached its own button.
    tap(centreOf(cancel));
    tap(centreOf(gold));
    EXPECT_EQ(tapped, (std::vector<std::string>{"CANCEL", "GOLD RUSH"}));
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(isShown(alert)) << "the caller's buttons decide when it goes";
}

TEST_F(AlertOnScreen, WithoutAMessageShowsTheTitleThenTheButtons) {
    AlertLayer* alert = AlertLayer::showAlert("GOLD RUSH", "", std::vector<Widget*>{Utilities::cancelButton()}, scene);
    const auto& nodes = alert->getPanel()->getNodes();
    ASSERT_EQ(nodes.size(), 3u) << "title, its 20-point space, the button";
    EXPECT_EQ(alert->getPanel()->getChildByTag(AlertLayer::kMessageTag), nullptr);
    // One 20 is the space node between title and button; the other belongs to no node. A 30-point
    // title and a 44-point button would give 20 + 30 + 20 + 44 = 114.
    EXPECT_FLOAT_EQ(alert->getPanel()->getContentSize().height,
                    20 + nodes[0]->getContentSize().height + 20 + nodes[2]->getContentSize().height);
}

TEST_F(AlertOnScreen, OkWithoutADelegateRemovesTheAlertAndFreesTheScreen) {
    AlertLayer* alert = AlertLayer::showAlert("GOLD RUSH", kMessage, nullptr, scene);
    alert->showWithAnimation(true);
    Button* ok = okOf(alert);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "OK");
    tap(centreOf(ok));
    EXPECT_FALSE(isShown(alert));
    EXPECT_EQ(audio->effectsPlayed(), (std::vector<std::string>{"res/button.mp3"}));
    // The same kind of tap that an open alert swallows now has to reach the probe, which shows
    // that nothing invisible was left behind.
    tap(Vec2(5, 5));
    EXPECT_EQ(below, 1);
}

TEST_F(AlertOnScreen, OkWithADelegateLeavesTheAlertUnlessTheDelegateRemovesIt) {
    RecordingDelegate keeps;
    AlertLayer* alert = AlertLayer::showAlert("HOW TO EARN COINS", kMessage, &keeps, scene);
    // The position is read once, while the alert is shown, because the last tap is sent to the
    // same place after the alert has gone.
    const Vec2 ok = centreOf(okOf(alert));
    tap(ok);
    tap(ok);
    EXPECT_EQ(keeps.taps, (std::vector<AlertLayer*>{alert, alert}));
    EXPECT_TRUE(isShown(alert));

    RecordingDelegate removes;
    removes.removes = true;
    alert->setDelegate(&removes);
    tap(ok);
    EXPECT_EQ(removes.taps.size(), 1u);
    EXPECT_FALSE(isShown(alert)) << "removed inside its own handler, safely";
    tap(ok);
    EXPECT_EQ(removes.taps.size(), 1u) << "a removed alert hears nothing more";
    EXPECT_EQ(below, 1) << "that last tap reached the screen";
}

TEST_F(AlertOnScreen, ACancelledPressOnOkDoesNothing) {
    RecordingDelegate delegate;
    AlertLayer* alert = AlertLayer::showAlert("GOLD RUSH", kMessage, &delegate, scene);
    AlertLayer* plain = AlertLayer::showAlert("GOLD RUSH", kMessage, nullptr, scene);
    // The plain alert was added last and covers the other, so it is tried first.
    for (AlertLayer* a : {plain, alert}) {
        if (a == alert) plain->removeFromParent();  // uncovers the delegate's alert
        const Vec2 ok = centreOf(okOf(a));
        touch(engine::TouchPhase::TouchBegan, ok);
        step();
        // The finger slides straight down to y = 5, off the button, before lifting. The press
        // began on OK but does not end there, so it must neither remove the alert, tell the
        // delegate nor play the sound.
        touch(engine::TouchPhase::TouchMoved, Vec2(ok.x, 5));
        touch(engine::TouchPhase::TouchEnded, Vec2(ok.x, 5));
        step();
        EXPECT_TRUE(isShown(a));
    }
    EXPECT_TRUE(delegate.taps.empty());
    EXPECT_TRUE(audio->effectsPlayed().empty());
}

TEST_F(AlertOnScreen, ACallersButtonMayRemoveTheAlertInsideItsHandler) {
    // Declared before the button because the handler needs the alert, while the alert can be made
    // only once the button exists. Capturing by reference lets the handler see the pointer
    // assigned below, before the tap.
    AlertLayer* alert = nullptr;
    Button* no = Utilities::createButton("NO", "res/fill-button-dark-green.png");
    no->addTouchEventListener([&alert](Widget* sender, TouchEventType t) {
        if (t != TouchEventType::TouchEventEnded) return;
        alert->removeFromParent();
        static_cast<Button*>(sender)->setTitleText("GONE");  // the sender is still alive here
    });
    alert = AlertLayer::showAlert("ALL LEVELS COMPLETED", kMessage, std::vector<Widget*>{no}, scene);
    tap(centreOf(no));
    EXPECT_FALSE(isShown(alert));
    step(2);  // the frame's end frees the alert; sanitizers watch for any late use
}

}  // namespace
