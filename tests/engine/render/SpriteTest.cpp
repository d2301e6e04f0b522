/*
 * Checks sprites by drawing them off screen and reading pixels back. Before each fixture test the
 * sheet of frames is loaded, and afterwards the shared caches and the director are emptied, so no
 * test sees another's pictures. Most tests make a sprite, hand it to drawAlone and sample the
 * canvas, where y counts up from the bottom and one image pixel covers a 4 × 4 block. The rest
 * check sizes, return values and log lines. The last test stands outside the fixture, goes through
 * the game's own sheets and does its own clearing up.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include "OffscreenFrame.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animate.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

const std::string kFixtures = "tests/engine/render/fixtures/";
constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteFrameCache::getInstance().addSpriteFramesWithFile(kFixtures + "sheet.plist"); }
    // The pool is drained last, after the caches and the director have let go, so that
    // autoreleased objects left by the test do not live on into the next one.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
    // Draws `sprite` with its bottom-left corner at (0, 0), scaled 4×, on a 64 × 64 canvas.
    void drawAlone(Sprite* sprite) {
        RefPtr<Node> root = Node::create();
        // Sprites start with their anchor in the middle. Left so, a sprite at (0, 0) would have
        // three quarters of its area off the canvas.
        sprite->setAnchorPoint(Vec2());
        sprite->setScale(4);
        root->addChild(sprite);
        frame.draw(root.get());
    }
    // The largest picture drawn is 8 × 8, which covers 32 × 32 at scale 4 and leaves black canvas
    // around it to test against.
    testing::OffscreenFrame frame{64, 64};
};

TEST_F(SpriteTest, AnImageFileGivesASpriteOfItsSizeAndAMissingOneGivesNone) {
    Sprite* s = Sprite::create(kFixtures + "tile.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    LogCapture log;
    EXPECT_EQ(Sprite::create(kFixtures + "missing.png"), nullptr);
    EXPECT_EQ(Sprite::create(kFixtures + "damaged.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    // One line for each of the three failures above. The capture starts after the good load, so
    // that load is not counted.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(SpriteTest, DrawsTheImageUprightAndMirrorsItWhenFlipped) {
    struct Case { bool flipX, flipY; Color4B topLeft, bottomRight; };
    const Case cases[] = {
        {false, false, kRed, kBlue},   // tile.png: left half red, right half blue
        {true, false, kBlue, kRed},
        {false, true, kRed, kBlue},
    };
    // The image differs only from left to right, so the flipY case expects unchanged colours: it
    // shows that a vertical flip does not mirror horizontally as well.
    for (const Case& c : cases) {
        Sprite* s = Sprite::create(kFixtures + "tile.png");
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        drawAlone(s);
        // Dividing by the scale gives the image pixel: (2, 14) falls in column 0 of the top row,
        // and (22, 2) in column 5 of the bottom row.
        EXPECT_EQ(frame.pixel(2, 14), c.topLeft) << c.flipX << c.flipY;
        EXPECT_EQ(frame.pixel(22, 2), c.bottomRight) << c.flipX << c.flipY;
        EXPECT_EQ(frame.pixel(30, 2), kBlack);  // nothing beyond 24 × 16
    }
}

TEST_F(SpriteTest, SheetFramesHonourRectRotationAndTrimming) {
    Sprite* a = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getContentSize(), Size(4, 8));
    drawAlone(a);
    // y 28 is row 7 counted from the bottom, the top one of 8, while y 4 below is row 1.
    EXPECT_EQ(frame.pixel(8, 28), kRed);   // top half of the frame
    EXPECT_EQ(frame.pixel(8, 4), kBlue);

    Sprite* b = Sprite::createWithSpriteFrameName("b.png");  // stored turned a quarter clockwise
    ASSERT_TRUE(b);
    // The size is that of the upright frame, although the sheet stores it lying on its side, 8
    // wide and 4 high.
    EXPECT_EQ(b->getContentSize(), Size(4, 8));
    drawAlone(b);
    // If the quarter turn were not undone, green and white would lie one above the other instead
    // of side by side.
    EXPECT_EQ(frame.pixel(2, 16), kGreen);  // left half
    EXPECT_EQ(frame.pixel(14, 16), kWhite);
    b->setFlippedX(true);
    frame.draw(b->getParent());
    // The flip must mirror the upright picture, not the stored one, so left and right change
    // places.
    EXPECT_EQ(frame.pixel(2, 16), kWhite);
    EXPECT_EQ(frame.pixel(14, 16), kGreen);

    Sprite* c = Sprite::createWithSpriteFrameName("c.png");  // 4 × 4 trimmed out of 8 × 8, offset (1, -1)
    ASSERT_TRUE(c);
    // Content size counts the trimmed border too. The offset moves the centre of the kept part
    // from (4, 4) to (5, 3), and half its size, 2, on either side gives the span below.
    EXPECT_EQ(c->getContentSize(), Size(8, 8));
    drawAlone(c);
    // Trimmed part spans x 3..7, y 1..5 in frame points: 12..28 and 4..20 at scale 4.
    EXPECT_EQ(frame.pixel(14, 6), kWhite);
    EXPECT_EQ(frame.pixel(26, 18), kWhite);
    // x 10 is just left of the part's edge at 12, and y 22 in the next check is just above its
    // edge at 20.
    EXPECT_EQ(frame.pixel(10, 6), kBlack);
    EXPECT_EQ(frame.pixel(14, 22), kBlack);
}

TEST_F(SpriteTest, DamagedFramesOfASheetAreSkippedAndTheRestLoad) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // SetUp has already loaded this sheet, and a second load adds nothing, so the cache must
    // forget it before the count can be checked.
    cache.removeSpriteFrames();
    LogCapture log;
    EXPECT_EQ(cache.addSpriteFramesWithFile(kFixtures + "sheet.plist"), 3u);
    EXPECT_TRUE(log.contains("outside.png"));
    EXPECT_TRUE(log.contains("malformed.png"));
    EXPECT_TRUE(cache.getSpriteFrameByName("c.png"));
    // The result counts the frames added by this call, so a repeat, a missing file and a plist of
    // another kind give 0 alike.
    EXPECT_EQ(cache.addSpriteFramesWithFile(kFixtures + "sheet.plist"), 0u);  // loaded once
    EXPECT_EQ(cache.addSpriteFramesWithFile(kFixtures + "missing.plist"), 0u);
    EXPECT_EQ(cache.addSpriteFramesWithFile(kFixtures + "fire.plist"), 0u);  // a plist, not a sheet
}

TEST_F(SpriteTest, ColourAndOpacityTintThePicture) {
    Sprite* s = Sprite::createWithSpriteFrameName("b.png");
    s->setColor(Color3B{255, 0, 0});
    s->setOpacity(128);
    drawAlone(s);
    // Tinting multiplies: white times red leaves 255, 0, 0, and 255 × 128 / 255 over black gives
    // 128. The margin of 2 allows for rounding.
    Color4B p = frame.pixel(14, 16);  // white part, tinted red at half opacity over black
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

TEST_F(SpriteTest, ChangingThePictureKeepsTheSpriteAndFollowsTheNewSize) {
    Sprite* s = Sprite::create(kFixtures + "tile.png");
    EXPECT_TRUE(s->setTexture(kFixtures + "dot.png"));
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    LogCapture log;
    // A failed change returns false and leaves the former picture in place, hence the size of
    // dot.png below.
    EXPECT_FALSE(s->setTexture(kFixtures + "missing.png"));
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    EXPECT_TRUE(s->setSpriteFrame("a.png"));
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("a.png")));
    // The rectangle is taken from the texture a.png came from, with y counted down from the top,
    // so it starts 4 rows down, where the blue half begins.
    s->setTextureRect(Rect(0, 4, 4, 4));
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    drawAlone(s);
    EXPECT_EQ(frame.pixel(8, 8), kBlue);  // the lower half of the sheet's first column
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelay) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames = {cache.getSpriteFrameByName("a.png"), cache.getSpriteFrameByName("b.png"),
                                        cache.getSpriteFrameByName("c.png")};
    RefPtr<Sprite> s = Sprite::createWithSpriteFrame(frames[0]);
    RefPtr<Animate> animate = Animate::create(Animation::createWithSpriteFrames(frames, 1.f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 3.f);
    animate->startWithTarget(s.get());
    struct Step { float dt; int frame; };
    // The steps add up to 0.5, 1.1, 2.1 and 3.0 seconds at one second a frame. At 3.0 there is no
    // fourth frame to show, so the last one must stay.
    for (Step step : {Step{0.5f, 0}, Step{0.6f, 1}, Step{1.0f, 2}, Step{0.9f, 2}}) {
        animate->step(step.dt);
        EXPECT_TRUE(s->isFrameDisplayed(frames[size_t(step.frame)])) << step.frame;
    }
    EXPECT_TRUE(animate->isDone());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(GameSheets, TheTutorialSheetsHoldEveryFrameThePagesAnimate) {
    struct Sheet { const char* base; const char* prefix; int frames; };
    const Sheet sheets[] = {{"res/tutorial-1-sprite", "tutorial1", 4}, {"res/tutorial-2-sprite", "tutorial2", 7},
                            {"res/tutorial-3-sprite", "tutorial3", 7}};
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    for (const Sheet& s : sheets) {
        const std::string plist = std::string(s.base) + ".plist";
        ASSERT_TRUE(FileUtils::getInstance().isFileExist(plist)) << plist << " is committed under res/";
        // A new capture for each sheet ties any log line to that plist. Damaged frames are skipped
        // with a log line, so a silent log means none was dropped.
        LogCapture log;
        cache.addSpriteFramesWithFile(plist);
        for (int k = 1; k <= s.frames; ++k) {
            const std::string frame = std::string(s.prefix) + "-" + std::to_string(k) + ".png";
            EXPECT_TRUE(cache.getSpriteFrameByName(frame)) << frame;
        }
        EXPECT_TRUE(log.lines().empty()) << plist << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
    cache.removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine
