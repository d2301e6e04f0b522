/*
 * Checks a board tile from three sides: the pure rules that map a cell to a picture name, a turned
 * direction or a neighbouring index; the packed sheet those names are looked up in; and the
 * behaviour of a live tile. The rule tests need no engine state. The sheet tests fill process-wide
 * caches, which their fixture empties afterwards. The live tests put tiles in a running scene and
 * advance it by fixed frames, because looks such as scale and rotation change over time.
 */
#include "game/GameTile.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/render/OffscreenFrame.h"
#include "game/BoardChanges.h"
#include "game/SelectedTile.h"

namespace {

using engine::Director;
using engine::RefPtr;
namespace backend = engine::backend;

static_assert(!std::is_copy_constructible_v<GameTile>, "a tile is a node, never copied");

TEST(GameTileNames, FollowTheCellKindGoldAndYellow) {
    struct Case {
        QuontaNode cell;
        bool yellow;
        const char* name;
    };
    // Cells written out member by member are combinations the tests build without a factory. The
    // last member is the gold flag: with OpMultiply, 1 gives "res/x-star.png" where the factory's
    // cell gives "res/x.png".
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
    // A direction outside the four sides yields an empty name, as an unpicturable cell does, not
    // the name of some other side.
    EXPECT_EQ(GameTile::fileNameForStoneNode(static_cast<StoneDirections>(9), false), "");
}

TEST(GameTileRotation, StepsThroughUpRightBottomLeft) {
    struct Case {
        StoneDirections from;
        bool clockwise;
        StoneDirections to;
    };
    // Clockwise runs up, right, bottom, left and back to up. A value outside the four still lands
    // on the cycle: clockwise gives its first side, up, and anticlockwise its last, left.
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
    // Indexes run row by row from the bottom left, five to a row, so up adds 5 and 7 down is 2.
    // Plain arithmetic would wrap at the sides: 4 right would give 5, on the next row. It would
    // also bring outside starts onto the board, as -1 up gives 4 and 25 down gives 20, so these
    // must all answer -1.
    const Case cases[] = {
        {4, StoneRight, -1}, {4, StoneUp, 9},      {20, StoneUp, -1}, {5, StoneLeft, -1},
        {7, StoneBottom, 2}, {2, StoneBottom, -1}, {12, StoneLeft, 11}, {12, static_cast<StoneDirections>(4), -1},
        {-1, StoneUp, -1},   {25, StoneBottom, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardChanges::indexOfNeighborTile(c.index, c.side), c.neighbour) << c.index << " " << c.side;
    }
}

// Every picture a board can show, by the names the game asks for.
std::vector<std::string> boardPictures() {
    // Comes to 34 names: 18 numbers, 6 operators, 8 blocks and 2 selection markers. A picture
    // added to the game but not here goes unchecked against the sheet.
    std::vector<std::string> names;
    for (int n = 1; n <= 9; ++n) {
        for (bool gold : {false, true})
            names.push_back(GameTile::fileNameFromNode(QuontaNode::numberCell(n, gold), TileNormal, false));
    }
    for (Op op : {OpPlus, OpMinus, OpMultiply}) {
        for (int gold : {0, 1})
            names.push_back(GameTile::fileNameFromNode(QuontaNode{op, 0, StoneUp, 0, gold}, TileNormal, false));
    }
    for (StoneDirections side : {StoneUp, StoneLeft, StoneBottom, StoneRight}) {
        for (bool yellow : {false, true}) names.push_back(GameTile::fileNameForStoneNode(side, yellow));
    }
    names.push_back(SelectedTile::kDefaultImage);
    names.push_back("res/selected-gold.png");
    return names;
}

// Gives null when the file can't be read. Otherwise the caller owns the surface and must hand it
// to destroySurface.
backend::Surface* decodedFile(const std::string& path) {
    const auto bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    return bytes ? backend::decodeImage(bytes->data(), bytes->size()) : nullptr;
}

class TileSheet : public ::testing::Test {
protected:
    // The caches and the director are shared by the whole process, so they are emptied here to
    // keep one test's frames from answering the next test's lookups. The pool is drained last, so
    // that objects autoreleased up to then go as well.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        engine::AutoreleasePool::current().drain();
    }
};

// A stale sheet would show an old picture: each frame must hold its file's pixels exactly.
TEST_F(TileSheet, HoldsEveryBoardPictureAsItsFileOnOneTexture) {
    ASSERT_TRUE(GameTile::loadTileSheet());
    backend::Surface* sheet = decodedFile("res/tiles.png");
    ASSERT_TRUE(sheet);
    // The first frame found sets the texture that the later ones are compared with.
    const engine::Texture* texture = nullptr;
    for (const std::string& name : boardPictures()) {
        SCOPED_TRACE(name);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(name);
        ASSERT_TRUE(frame);
        if (!texture) texture = frame->getTexture();
        EXPECT_EQ(frame->getTexture(), texture);
        // The pixel loop maps x and y straight from file to sheet, which holds only for frames
        // packed upright.
        EXPECT_FALSE(frame->isRotated());
        backend::Surface* file = decodedFile(name);
        ASSERT_TRUE(file);
        const engine::Rect r = frame->getRectInPixels();
        const int w = backend::surfaceWidth(file), h = backend::surfaceHeight(file);
        // Stops the test on a size mismatch, since the loop below would otherwise read sheet
        // pixels belonging to a neighbouring picture.
        ASSERT_EQ(r.size, engine::Size(float(w), float(h)));
        // Equal sizes mean that no transparent border was trimmed off in packing.
        EXPECT_EQ(frame->getOriginalSizeInPixels(), r.size);
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const engine::Color4B a = backend::surfacePixel(file, x, y);
                const engine::Color4B b = backend::surfacePixel(sheet, int(r.minX()) + x, int(r.minY()) + y);
                // Adds 1 for each differing pixel. Alpha must match, but colour counts only where
                // the pixel shows: two pixels of alpha 0 with different reds are equal, while at
                // alpha 255 a red of 10 against 11 is one wrong pixel.
                wrong += a.a != b.a || (a.a != 0 && (a.r != b.r || a.g != b.g || a.b != b.b));
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels that differ from the file";
        backend::destroySurface(file);
    }
    backend::destroySurface(sheet);
}

// The point of the sheet: a full board of mixed tiles, a yellow block and a selection marker
// among them, draws in one call.
TEST_F(TileSheet, AFullBoardOfMixedTilesDrawsInOneCall) {
    RefPtr<engine::Node> board = engine::Node::create();
    const QuontaNode cells[] = {QuontaNode::numberCell(7), QuontaNode::numberCell(2, true),
                                QuontaNode::operatorCell(OpMinus), QuontaNode::blockCell(StoneLeft),
                                QuontaNode{OpMultiply, 0, StoneUp, 0, 1}};
    for (int i = 0; i < 25; ++i) {
        GameTile* tile = GameTile::createTileFromNode(cells[i % 5], "");
        ASSERT_TRUE(tile);
        EXPECT_FALSE(tile->isPlain());
        // Tile centres lie 50 apart: i = 7 is column 2, row 1, so it sits at (125, 75). The last
        // one, at (225, 225), still falls within the 256 canvas.
        tile->setPosition(float(i % 5) * 50.f + 25.f, float(i / 5) * 50.f + 25.f);
        board->addChild(tile);
        // Index 3 is the first block in the cycle of five cells; a number or operator would not
        // turn yellow.
        if (i == 3) tile->setStoneWillBeRemoved(true);
    }
    engine::testing::OffscreenFrame canvas{256, 256};
    canvas.draw(board.get());
    // Sprites can share a call only while they use the same texture, so a single tile drawn from
    // its own file would raise this count.
    EXPECT_EQ(canvas.renderer().lastFrameStats().drawCalls, 1);
}

// Tiles run their looks as actions, which only run inside a running scene.
class GameTileOnScreen : public ::testing::Test {
protected:
    // Resets first, so that nothing left in the director by an earlier test runs beside this
    // scene.
    GameTileOnScreen() {
        Director::getInstance().reset();
        scene = engine::Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    ~GameTileOnScreen() override { Director::getInstance().reset(); }
    // Advances time by a fixed 1/60 s a frame, independent of the real clock: 12 frames are 0.2 s.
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
    // Deselecting hides the marker by opacity and keeps the node, which is why the next selection
    // finds the same pointer. No frame is stepped, so the change must be immediate.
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
    // Ten frames, about 0.17 s, must be enough for the scaling to finish, both on press and on
    // release.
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
    // Another 20 frames, about 0.33 s, leave room for the whole turn once the delay is over.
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
    // The size is passed in because there is no picture to take it from.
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
