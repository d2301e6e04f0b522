#include "game/GameTile.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/BoardChanges.h"
#include "game/SelectedTile.h"

namespace {

using engine::Director;

static_assert(!std::is_copy_constructible_v<GameTile>, "a tile is a node, never copied");

TEST(GameTileNames, FollowTheCellKindGoldAndYellow) {
    struct Case {
        QuontaNode cell;
        bool yellow;
        const char* name;
    };
    const Case cases[] = {
        {QuontaNode::numberCell(7), false, "res/7.png"},
        {QuontaNode::numberCell(3, true), false, "res/3-star.png"},
        {QuontaNode::operatorCell(OpPlus), false, "res/+.png"},
        {QuontaNode::operatorCell(OpMinus), false, "res/-.png"},
        {QuontaNode::operatorCell(OpMultiply), false, "res/x.png"},
        {QuontaNode{OpMultiply, 0, StoneUp, 0, 1}, false, "res/x-star.png"},
        {QuontaNode::blockCell(StoneLeft), false, "res/stone-left.png"},
        {QuontaNode::blockCell(StoneBottom), true, "res/stone-bottom-yellow.png"},
        {QuontaNode{OpNone, 0, StoneUp, 0, 0}, false, ""},   // an operator of no kind has no picture
        {QuontaNode{OpNone, 12, StoneUp, 0, 0}, false, ""},  // nor a number beyond 9
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTile::fileNameFromNode(c.cell, TileNormal, c.yellow), c.name) << c.cell.stringRepresentation();
    }
    EXPECT_EQ(GameTile::fileNameForStoneNode(StoneRight, false), "res/stone-right.png");
    EXPECT_EQ(GameTile::fileNameForStoneNode(static_cast<StoneDirections>(9), false), "");
}

TEST(GameTileRotation, StepsThroughUpRightBottomLeft) {
    struct Case {
        StoneDirections from;
        bool clockwise;
        StoneDirections to;
    };
    const Case cases[] = {
        {StoneUp, true, StoneRight},     {StoneRight, true, StoneBottom}, {StoneBottom, true, StoneLeft},
        {StoneLeft, true, StoneUp},      {StoneUp, false, StoneLeft},     {StoneLeft, false, StoneBottom},
        {static_cast<StoneDirections>(7), true, StoneUp},
        {static_cast<StoneDirections>(7), false, StoneLeft},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTile::rotatedStoneDirection(c.from, c.clockwise), c.to) << c.from << " " << c.clockwise;
    }
}

TEST(BoardNeighbours, StopAtEveryEdge) {
    struct Case {
        int index;
        StoneDirections side;
        int neighbour;
    };
    const Case cases[] = {
        {4, StoneRight, -1}, {4, StoneUp, 9},      {20, StoneUp, -1}, {5, StoneLeft, -1},
        {7, StoneBottom, 2}, {2, StoneBottom, -1}, {12, StoneLeft, 11}, {12, static_cast<StoneDirections>(4), -1},
        {-1, StoneUp, -1},   {25, StoneBottom, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardChanges::indexOfNeighborTile(c.index, c.side), c.neighbour) << c.index << " " << c.side;
    }
}

// Tiles run their looks as actions, which only run inside a running scene.
class GameTileOnScreen : public ::testing::Test {
protected:
    GameTileOnScreen() {
        Director::getInstance().reset();
        scene = engine::Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    ~GameTileOnScreen() override { Director::getInstance().reset(); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(1.f / 60);
    }
    GameTile* place(const QuontaNode& cell) {
        GameTile* tile = GameTile::createTileFromNode(cell, "");
        EXPECT_NE(tile, nullptr);
        scene->addChild(tile);
        return tile;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(GameTileOnScreen, ReusesOneMarkerAcrossSelections) {
    GameTile* tile = place(QuontaNode::numberCell(4));
    EXPECT_EQ(tile->getSelectionMarker(), nullptr);
    tile->setState(TileSelected);
    SelectedTile* marker = tile->getSelectionMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getOpacity(), 255);
    tile->toggleState();
    EXPECT_EQ(tile->getState(), TileNormal);
    EXPECT_EQ(marker->getOpacity(), 0);
    tile->toggleState();
    EXPECT_EQ(tile->getSelectionMarker(), marker);
    EXPECT_EQ(marker->getOpacity(), 255);
    // Covers the tile: anchored at its lower-left corner, as large as the tile.
    EXPECT_EQ(marker->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_NEAR(marker->getBoundingBox().size.width, tile->getContentSize().width, 0.01f);
}

TEST_F(GameTileOnScreen, PressGrowsAboveItsNeighboursAndReleaseGoesBack) {
    GameTile* tile = place(QuontaNode::numberCell(4));
    tile->setTouchBegin(true);
    step(10);
    EXPECT_EQ(tile->getLocalZOrder(), GameTile::kRaisedZOrder);
    EXPECT_FLOAT_EQ(tile->getScale(), GameTile::kPressedScale);
    tile->setTouchBegin(false);
    step(10);
    EXPECT_EQ(tile->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(tile->getScale(), 1.f);
}

TEST_F(GameTileOnScreen, BlockTurnsAQuarterAfterItsDelayAndOnlyBlocksTurnYellow) {
    GameTile* block = place(QuontaNode::blockCell(StoneUp));
    block->rotateStone(true, 0.2f);
    step(12);  // 0.2 s: the delay, nothing turned yet
    EXPECT_FLOAT_EQ(block->getRotation(), 0.f);
    step(20);
    EXPECT_FLOAT_EQ(block->getRotation(), 90.f);
    block->rotateStone(false, 0);
    step(20);
    EXPECT_FLOAT_EQ(block->getRotation(), 0.f);

    block->setStoneWillBeRemoved(true);
    EXPECT_TRUE(block->isShowingStoneWillBeRemoved());
    GameTile* number = place(QuontaNode::numberCell(2));
    number->setStoneWillBeRemoved(true);
    EXPECT_FALSE(number->isShowingStoneWillBeRemoved());
}

TEST_F(GameTileOnScreen, HintBadgeShowsItsNumberAndGoesWithTheSelection) {
    GameTile* tile = place(QuontaNode::numberCell(8));
    tile->showHintLayerWithNumber(2);
    EXPECT_TRUE(tile->hasHintLayer());
    EXPECT_EQ(tile->hintText(), "2");
    tile->showHintLayerWithNumber(3);  // a shown badge only changes its number
    EXPECT_EQ(tile->hintText(), "3");
    tile->setState(TileSelected);
    EXPECT_FALSE(tile->hasHintLayer());
}

TEST_F(GameTileOnScreen, PlainTileStandsInForAMissingPicture) {
    GameTile* tile = GameTile::createPlainTile(QuontaNode::numberCell(7), "", engine::Size(48, 48));
    scene->addChild(tile);
    EXPECT_TRUE(tile->isPlain());
    EXPECT_EQ(tile->getContentSize(), engine::Size(48, 48));
    tile->setState(TileSelected);  // still selectable
    EXPECT_EQ(tile->getState(), TileSelected);
    GameTile* block = GameTile::createPlainTile(QuontaNode::blockCell(StoneLeft), "", engine::Size(48, 48));
    scene->addChild(block);
    block->setStoneWillBeRemoved(true);
    EXPECT_TRUE(block->isShowingStoneWillBeRemoved());
}

}  // namespace
