/*
 * Checks how the horizontal box places plain blocks of known size, reading their edges back after
 * each change. Nodes go in through addNode, which places them at once when the box already has a
 * width; hugContents instead derives the box's size from its nodes and places them again. The last
 * test covers LayoutWrapper, which sizes itself but leaves positions to the caller.
 */
#include "ui/MyHBox.h"

#include "engine/scene/Sprite.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/LayoutWrapper.h"
#include "ui/Utilities.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Widget;
using ui_test::UiSceneTest;

Widget* block(float w, float h) { return Utilities::emptyWidgetWithSize(Size(w, h)); }

// The position refers to the anchor point, so the anchor's share of the width is taken off: a node
// 30 wide at x 15 with anchor 0.5 has its left edge at 0.
float leftOf(const Widget* w) { return w->getPosition().x - w->getContentSize().width * w->getAnchorPoint().x; }
float rightOf(const Widget* w) { return leftOf(w) + w->getContentSize().width; }

using MyHBoxLayout = UiSceneTest;

TEST_F(MyHBoxLayout, HugsTwoNodesEdgeToEdgeWithTheSpacingCountedOncePerNode) {
    MyHBox* box = MyHBox::create();
    box->spacing = 7;
    Widget* a = block(30, 12);
    Widget* b = block(50, 20);
    box->addNode(a);
    box->addNode(b);
    box->hugContents(true);
    // Two nodes count the 7 twice, giving a width of 94. With both nodes flush to the outer edges,
    // the whole 14 lies between them.
    EXPECT_EQ(box->getContentSize(), Size(30 + 50 + 2 * 7, 20));
    EXPECT_FLOAT_EQ(leftOf(a), 0.f);
    EXPECT_FLOAT_EQ(rightOf(b), box->getContentSize().width);
    EXPECT_FLOAT_EQ(a->getPosition().y, 10.f);
    EXPECT_FLOAT_EQ(b->getPosition().y, 10.f);
}

TEST_F(MyHBoxLayout, SpreadsNodesByTheirCentresOverItsWidth) {
    MyHBox* box = MyHBox::create();
    box->setContentSize(Size(200, 40));
    Widget* nodes[] = {block(30, 10), block(70, 10), block(11, 10), block(20, 10)};
    for (Widget* n : nodes) box->addNode(n);
    EXPECT_FLOAT_EQ(leftOf(nodes[0]), 0.f);
    // With four nodes the inner centres stand at 1/3 and 2/3 of the width, whatever the nodes' own
    // widths.
    EXPECT_FLOAT_EQ(nodes[1]->getPosition().x, 200.f / 3);
    EXPECT_EQ(nodes[1]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(nodes[2]->getPosition().x, 400.f / 3);
    EXPECT_FLOAT_EQ(rightOf(nodes[3]), 200.f);

    MyHBox* three = MyHBox::create();
    three->setContentSize(Size(90, 40));
    Widget* middle = block(64, 10);
    three->addNode(block(10, 10));
    three->addNode(middle);
    three->addNode(block(25, 10));
    EXPECT_FLOAT_EQ(middle->getPosition().x, 45.f) << "the middle of three is centred at half the width";
}

TEST_F(MyHBoxLayout, CentresASingleNodeAndHugsToNothingWhenEmpty) {
    MyHBox* box = MyHBox::create();
    box->hugContents(true);
    EXPECT_EQ(box->getContentSize(), Size(0, 0));

    box->setContentSize(Size(80, 30));
    Widget* only = block(20, 10);
    box->addNode(only);
    EXPECT_EQ(only->getPosition(), Vec2(40, 15));
    box->hugContents(false);
    EXPECT_EQ(box->getContentSize(), Size(80, 10)) << "without hugging the width it keeps its width";
}

TEST_F(MyHBoxLayout, ForgetsANodeTakenOutOfTheBox) {
    MyHBox* box = MyHBox::create();
    box->setContentSize(Size(100, 10));
    // The scene keeps the box alive; otherwise draining the pool would destroy it along with the
    // loose node.
    scene->addChild(box);
    Widget* a = block(10, 10);
    Widget* gone = block(10, 10);
    Widget* b = block(10, 10);
    box->addNode(a);
    box->addNode(gone);
    box->addNode(b);
    gone->removeFromParent();
    engine::AutoreleasePool::current().drain();  // `gone` is destroyed now
    box->updateLayout();
    EXPECT_EQ(box->getNodes().size(), 2u);
    EXPECT_FLOAT_EQ(rightOf(b), 100.f);
}

using LayoutWrapperNodes = UiSceneTest;

TEST_F(LayoutWrapperNodes, KeepsPlainNodesWhereTheirOwnerPutsThemAndHugsTheLargest) {
    LayoutWrapper* wrapper = LayoutWrapper::create();
    engine::Node* a = engine::Node::create();
    a->setContentSize(Size(40, 10));
    engine::Node* b = engine::Node::create();
    b->setContentSize(Size(25, 30));
    wrapper->addNode(a);
    wrapper->addNode(b);
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));
    b->setPosition(12, 3);
    wrapper->updateLayout();
    wrapper->hugContents();
    // The width comes from a and the height from b. Offsets don't count: from (12, 3) b reaches up
    // to y 33, yet the height stays 30.
    EXPECT_EQ(wrapper->getContentSize(), Size(40, 30));
    EXPECT_EQ(b->getPosition(), Vec2(12, 3));
}

}  // namespace
