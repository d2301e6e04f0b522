/*
 * Tests the builders behind the dialogs: a panel stacked from a title, paragraphs and buttons, the
 * buttons and spacers it is made of, the opacity helpers, and the listener that makes a layer
 * modal. Panel tests build a box, add it to the scene and compare node edges, so that a wrong gap
 * shows whatever the font's line height is. The modal test counts touches at three levels and
 * checks which one gets them.
 */
#include "ui/UiUtilities.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/MyVBox.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;
using ui_test::UiSceneTest;

// Edges are taken in the parent's coordinates, so they can be compared among the nodes of one
// panel.
float topOf(const engine::Node* n) { return n->getBoundingBox().maxY(); }
float bottomOf(const engine::Node* n) { return n->getBoundingBox().minY(); }

AttributedText record(const std::string& text, float size, int tag) {
    AttributedText r;
    r.text = text;
    r.fontName = "fonts/OpenSans-Regular.ttf";
    r.fontSize = size;
    r.tag = tag;
    return r;
}

class DialogPanel : public UiSceneTest {
protected:
    // Keeps both buttons in members, so a test can check them after the panel has taken the list.
    // Calling it again replaces them, as the loop over cases does.
    std::vector<Widget*> twoButtons() {
        yes = UiUtilities::createButton("YES", "res/fill-button-yellow.png");
        no = UiUtilities::cancelButton();
        return {yes, no};
    }
    Button* yes = nullptr;
    Button* no = nullptr;
};

TEST_F(DialogPanel, StacksTitleParagraphsAndFullWidthButtonsWithTheirGaps) {
    // The size has a fraction to show that it is cut, not rounded: 17.9 becomes 17.
    AttributedText title = record("ALL LEVELS COMPLETED", 17.9f, 1001);
    std::vector<AttributedText> paragraphs = {
        record("You have completed all levels in the campaign mode. Would you like to start again from level 1?", 14, 1000),
        record("Second paragraph.", 14, 77)};
    MyVBox* panel = UiUtilities::layoutBox(title, paragraphs, twoButtons());
    scene->addChild(panel);

    // The design width less 60, which gives 260.
    const float width = 320 - 60;
    const auto& nodes = panel->getNodes();
    // The title and its spacer, two paragraphs with a spacer each, one spacer above the buttons
    // and two buttons: nine nodes. The title is therefore node 0 and the paragraphs are nodes 2
    // and 4.
    ASSERT_EQ(nodes.size(), 2u + 4u + 1u + 2u);
    auto* titleText = dynamic_cast<engine::ui::Text*>(nodes[0].get());
    auto* message = dynamic_cast<engine::ui::Text*>(nodes[2].get());
    ASSERT_TRUE(titleText && message);
    EXPECT_EQ(titleText->getFontSize(), 17) << "font sizes are whole points";
    // Only the paragraphs can be found by tag, as the two lookups below show.
    EXPECT_EQ(titleText->getTag(), engine::Node::kInvalidTag) << "the title's tag is not applied";
    EXPECT_EQ(panel->getChildByTag(1000), message);
    EXPECT_NE(panel->getChildByTag(77), nullptr);
    // The message keeps 20 points free on both sides: 260 - 40 = 220, centred at 130.
    EXPECT_FLOAT_EQ(message->getContentSize().width, width - 40);
    EXPECT_FLOAT_EQ(message->getBoundingBox().midX(), width / 2);
    EXPECT_GT(message->getContentSize().height, 2 * titleText->getContentSize().height) << "the message wraps";

    const float h = panel->getContentSize().height;
    EXPECT_FLOAT_EQ(panel->getContentSize().width, width);
    EXPECT_FLOAT_EQ(topOf(titleText), h - 20);
    EXPECT_FLOAT_EQ(topOf(message), bottomOf(titleText) - 20);
    const Widget* second = nodes[4].get();
    EXPECT_FLOAT_EQ(topOf(second), bottomOf(message) - 10);
    // The second paragraph's own 10-point spacer comes first, then the 15 points that set the
    // buttons apart.
    EXPECT_FLOAT_EQ(topOf(yes), bottomOf(second) - 10 - 15);
    EXPECT_FLOAT_EQ(topOf(no), bottomOf(yes));
    EXPECT_FLOAT_EQ(bottomOf(no), 0.f);
    for (const Button* b : {yes, no}) {
        EXPECT_FLOAT_EQ(b->getContentSize().width, width);
        EXPECT_FLOAT_EQ(b->getBoundingBox().minX(), 0.f);
    }
    EXPECT_EQ(panel->getBackGroundColor(), (engine::Color3B{133, 199, 221}));
}

TEST_F(DialogPanel, LeavesOutTheSpacesOfAMissingTitleOrMessage) {
    struct Case {
        const char* what;
        bool title;
        float spaceAboveButtons;  // besides the title itself
    };
    // A title brings 20 points above and 20 below it. Without one, both disappear and the panel is
    // exactly as high as its two buttons.
    for (const Case& c : {Case{"buttons only", false, 0}, Case{"title and buttons", true, 20 + 20}}) {
        SCOPED_TRACE(c.what);
        MyVBox* panel = UiUtilities::layoutBox(record(c.title ? "GAME OVER" : "", 17, 1001), {}, twoButtons());
        scene->addChild(panel);
        // The title is node 0 only when there is one; otherwise that place holds the first button.
        const float titleHeight = c.title ? panel->getNodes()[0]->getContentSize().height : 0.f;
        const float buttons = yes->getContentSize().height + no->getContentSize().height;
        EXPECT_FLOAT_EQ(panel->getContentSize().height, c.spaceAboveButtons + titleHeight + buttons)
            << "no 15-point gap without paragraphs";
        // The buttons fill the bottom of the panel, so the upper one's top edge equals their
        // combined height in both cases.
        EXPECT_FLOAT_EQ(topOf(yes), buttons);
        // With a title there are the title, its spacer and two buttons; without it, just the
        // buttons.
        EXPECT_EQ(panel->getNodes().size(), c.title ? 4u : 2u);
        panel->removeFromParent();
    }
}

using Buttons = UiSceneTest;

TEST_F(Buttons, AreNineSlicedWithAWhiteTitleWithOrWithoutAPicture) {
    Button* pictured = UiUtilities::createButton("NEXT LEVEL", "res/fill-button-red.png");
    Button* plain = UiUtilities::createButton("PLAIN", "");
    Button* cancel = UiUtilities::cancelButton();
    for (Button* b : {pictured, plain, cancel}) {
        EXPECT_TRUE(b->isScale9Enabled());
        EXPECT_EQ(b->getTitleColor(), (engine::Color3B{255, 255, 255}));
    }
    EXPECT_TRUE(pictured->getRendererNormal()->hasPicture());
    EXPECT_FALSE(plain->getRendererNormal()->hasPicture());
    EXPECT_EQ(pictured->getTitleText(), "NEXT LEVEL");
    EXPECT_EQ(cancel->getTitleText(), "CANCEL");
    // Equal texture sizes make the two kinds of button the same height when they are stacked.
    EXPECT_EQ(cancel->getNormalTextureSize(), pictured->getNormalTextureSize());
    pictured->setContentSize(Size(260, pictured->getContentSize().height));
    EXPECT_FLOAT_EQ(pictured->getContentSize().width, 260.f) << "nine-slice buttons take any width";
}

TEST_F(Buttons, SpacersHaveTheirSizeAndNothingInThem) {
    Widget* spacer = UiUtilities::emptyWidgetWithSize(Size(260, 15));
    EXPECT_EQ(spacer->getContentSize(), Size(260, 15));
    EXPECT_EQ(spacer->getChildrenCount(), 0u);
}

using Opacity = UiSceneTest;

TEST_F(Opacity, SetsTheNodeAndItsChildrenButNotGrandchildren) {
    // The widget has no parent to hold it, so the test keeps its own reference.
    engine::RefPtr<Widget> widget(Widget::create());
    Widget* child = Widget::create();
    engine::Node* grandchild = engine::Node::create();
    child->addChild(grandchild);
    widget->addChild(child);
    widget->setOpacity(0);
    child->setOpacity(0);
    // A value unlike both 0 and 255 shows that the grandchild was neither set nor reset.
    grandchild->setOpacity(17);
    UiUtilities::setOpacityOfNode(widget.get(), 255);
    EXPECT_EQ(widget->getOpacity(), 255);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(grandchild->getOpacity(), 17);
}

TEST_F(Opacity, TakesTheWholePartModulo256) {
    struct Case {
        float value;
        uint8_t byte;
    };
    // The fraction is cut first, so -0.5 becomes 0, and the rest wraps: 300 - 256 = 44 and -1 +
    // 256 = 255. 1e30 as a float is a multiple of 256 and gives 0; NaN and infinity have no whole
    // part and give 0 too.
    const Case cases[] = {{0, 0},       {200.7f, 200}, {255, 255},  {256, 0}, {300, 44},
                          {-1, 255},    {-0.5f, 0},    {1e30f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(UiUtilities::byteFromFloat(c.value), c.byte) << c.value;
}

// A screen with a full-screen button and a fixed-priority listener beneath everything, and a
// modal layer over it with a button of its own.
class ModalLayer : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        Button* screen = Button::create();
        screen->ignoreContentAdaptWithSize(false);
        screen->setContentSize(Size(320, 480));
        // With the anchor at the origin and the position left at its default, the button covers
        // the whole 320 × 480 screen.
        screen->setAnchorPoint(Vec2());
        // The comparison adds 1 for a finished tap and 0 for other events, so one tap counts once.
        screen->addTouchEventListener([this](Widget*, TouchEventType t) { below += t == TouchEventType::TouchEventEnded; });
        scene->addChild(screen);
        auto* last = engine::EventListenerTouchOneByOne::create();
        last->onTouchBegan = [this](const engine::Touch&) { ++fixed; return true; };
        // A positive fixed priority comes after the listeners bound to scene nodes, so this one
        // hears a touch only if nothing above has swallowed it.
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(last, 1);

        modal = engine::Layer::create();
        // The listener belongs to the layer itself. The button added below is the layer's child
        // and lies in front of it, so it gets its touches before they are swallowed.
        listener = UiUtilities::swallowTouchesAsModal(modal);
        Button* own = Button::create();
        own->ignoreContentAdaptWithSize(false);
        own->setContentSize(Size(100, 40));
        own->setPosition(160, 240);
        own->addTouchEventListener([this](Widget*, TouchEventType t) { mine += t == TouchEventType::TouchEventEnded; });
        modal->addChild(own);
        // The high z-order puts the layer above the full-screen button.
        scene->addChild(modal, 1000);
    }
    engine::Layer* modal = nullptr;
    engine::EventListenerTouchOneByOne* listener = nullptr;
    int below = 0, fixed = 0, mine = 0;
};

TEST_F(ModalLayer, LetsItsOwnButtonsWorkAndNothingBeneathIt) {
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->isSwallowTouches());
    tap(Vec2(160, 240));
    EXPECT_EQ(mine, 1);
    // The modal button spans x 110 to 210 and y 220 to 260, so all three points miss it. The last
    // is straight above it, still inside the layer.
    for (Vec2 p : {Vec2(5, 5), Vec2(300, 470), Vec2(160, 300)}) tap(p);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(mine, 1);

    // Removing the layer must take its listener away as well, or the full-screen button would stay
    // cut off.
    modal->removeFromParent();
    step();
    tap(Vec2(5, 5));
    EXPECT_EQ(below, 1) << "the screen works again once the modal layer is gone";
}

}  // namespace
