/*
 * Draws clipped nodes into an 80 × 80 offscreen frame and reads single pixels on either side of
 * each clip edge. The layers are larger than the clips, so a pixel left black shows clipping and
 * not a layer that ends there. The computed world rectangle is checked beside the pixels.
 */
#include "engine/scene/ClippingNode.h"

#include <gtest/gtest.h>

#include "OffscreenFrame.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

class ClippingNodeTest : public ::testing::Test {
protected:
    void TearDown() override {
        Director::getInstance().reset();
        // Releases the autoreleased nodes a test made, so none live on into the next one.
        AutoreleasePool::current().drain();
    }
    testing::OffscreenFrame frame{80, 80};
};

TEST_F(ClippingNodeTest, ChildrenShowOnlyInsideTheStencilBox) {
    // A board at (20, 20) of 30 × 30 whose stencil is widened by 5 on every side.
    RefPtr<ClippingNode> board = ClippingNode::create();
    board->setPosition(20, 20);
    board->setContentSize(Size(30, 30));
    Node* stencil = Node::create();
    // In the frame the box runs from 20 - 5 = 15 to 15 + 40 = 55 on both axes, so 16 and 54 are
    // inside, 14 and 56 outside.
    stencil->setContentSize(Size(40, 40));
    stencil->setPosition(-5, -5);
    board->setStencil(stencil);
    LayerColor* tile = LayerColor::create(Color4B(255, 0, 0, 255), 80, 80);
    // Cancels the board's offset, so the tile covers the whole frame.
    tile->setPosition(-20, -20);
    board->addChild(tile);
    frame.draw(board.get());
    EXPECT_EQ(frame.pixel(16, 16), Color4B(255, 0, 0, 255));  // inside the widened box
    EXPECT_EQ(frame.pixel(54, 54), Color4B(255, 0, 0, 255));
    EXPECT_EQ(frame.pixel(14, 30), kBlack);
    EXPECT_EQ(frame.pixel(56, 30), kBlack);
    EXPECT_EQ(frame.pixel(30, 57), kBlack);
    Rect world;
    ASSERT_TRUE(board->clipRectInWorld(&world));
    EXPECT_EQ(world, Rect(15, 15, 40, 40));
}

TEST_F(ClippingNodeTest, NestedClipsIntersectAndNoClipDrawsEverything) {
    RefPtr<ClippingNode> outer = ClippingNode::create();
    outer->setClippingRegion(Rect(0, 0, 40, 80));
    ClippingNode* inner = ClippingNode::create();
    // The two regions overlap at x 20 to 40 and y 0 to 40. Of the samples, only (30, 20) lies in
    // both.
    inner->setClippingRegion(Rect(20, 0, 60, 40));
    inner->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 80, 80));
    outer->addChild(inner);
    outer->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 80, 10), -1);
    frame.draw(outer.get());
    EXPECT_EQ(frame.pixel(30, 20), Color4B(0, 255, 0, 255));
    EXPECT_EQ(frame.pixel(10, 20), kBlack);
    EXPECT_EQ(frame.pixel(50, 20), kBlack);
    EXPECT_EQ(frame.pixel(30, 60), kBlack);

    RefPtr<ClippingNode> open = ClippingNode::create();
    open->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 80, 80));
    Rect unused;
    EXPECT_FALSE(open->clipRectInWorld(&unused));
    // Pixel (75, 75) was outside both earlier clips, so green here also shows that no clip carried
    // over between draws.
    frame.draw(open.get());
    EXPECT_EQ(frame.pixel(75, 75), Color4B(0, 255, 0, 255));
}

}  // namespace
}  // namespace engine
