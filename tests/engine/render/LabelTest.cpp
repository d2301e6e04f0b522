/*
 * Checks how text is measured, wrapped, aligned, coloured and cached, partly through the label's
 * getters and partly by reading pixels back. Measuring tests change one property at a time and
 * compare sizes without drawing. Drawing tests pass the label to the fixture's draw(), which hangs
 * it under a shared root and renders that root to an offscreen frame. The tests also share the
 * TextRenderer singleton, whose cache must be empty at the start for the count in the caching test
 * to hold.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include "OffscreenFrame.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

constexpr const char* kFont = "fonts/OpenSans-Regular.ttf";

class LabelTest : public ::testing::Test {
protected:
    // Runs before the members below are destroyed, so root and frame still exist while the
    // singletons are emptied. Without the clear, texts cached by one test would be counted in the
    // next.
    void TearDown() override {
        TextRenderer::getInstance().clear();
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
    // Draws `label` anchored at its bottom-left corner at (0, 0) on a 200 × 60 canvas.
    void draw(Label* label) {
        // The root is made on first use, so a test can set it to null to start a new tree. The
        // parent check lets the same label be drawn repeatedly without being added twice.
        if (!root) root = Node::create();
        if (!label->getParent()) root->addChild(label);
        label->setAnchorPoint(Vec2());
        frame.draw(root.get());
    }
    // The x range of lit pixels in row y (design points), or {-1, -1}.
    std::pair<int, int> litColumns(float y) const {
        int first = -1, last = -1;
        for (int x = 0; x < 200; ++x) {
            Color4B p = frame.pixel(float(x), y);
            // The canvas is cleared to black, so a channel sum above 120 of 765 means text;
            // fainter edge pixels are ignored. With no lit pixel both ends stay -1.
            if (p.r + p.g + p.b > 120) { if (first < 0) first = x; last = x; }
        }
        return {first, last};
    }
    RefPtr<Node> root;
    testing::OffscreenFrame frame{200, 60};
};

TEST_F(LabelTest, ContentSizeIsTheLaidOutTextAndFollowsEveryChange) {
    Label* label = Label::createWithTTF("9", kFont, 20);
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 5.f);
    EXPECT_FLOAT_EQ(one.height, label->getLineHeight());
    label->setString("999");
    // Three equal digits should be about three times as wide as one; 2.5 leaves room for spacing
    // and rounding.
    EXPECT_GT(label->getContentSize().width, one.width * 2.5f);
    label->setFontSize(40);
    EXPECT_GT(label->getContentSize().height, one.height * 1.8f);
    label->enableOutline(Color4B(231, 76, 60, 255), 1);
    Size outlined = label->getContentSize();
    label->disableOutline();
    // An outline of 1 widens the text by 1 on both sides, hence 2.
    EXPECT_FLOAT_EQ(outlined.width, label->getContentSize().width + 2);
    label->setDimensions(300, 100);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
}

TEST_F(LabelTest, WrapsToItsWidthAndCountsItsLines) {
    // Height 0 leaves the height open: the width stays at 100 and the height becomes lines × line
    // height.
    Label* label = Label::createWithTTF("Remove all tiles in a row before the time is up", kFont, 12, Size(100, 0),
                                        TextHAlignment::HAlignCenter);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 100.f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, float(label->getStringNumLines()) * label->getLineHeight());
    label->setLineHeight(30);
    EXPECT_FLOAT_EQ(label->getContentSize().height, float(label->getStringNumLines()) * 30.f);
}

TEST_F(LabelTest, TheSystemFontStandsInForAnEmptyOrMissingName) {
    LogCapture log;
    Label* system = Label::createWithSystemFont("GOLD RUSH", "", 14);
    Label* missing = Label::createWithTTF("GOLD RUSH", "fonts/Missing.ttf", 14);
    EXPECT_GT(system->getContentSize().width, 0.f);
    // Equal sizes show that the missing font was replaced by the one an empty name gives, while
    // the log still names the file.
    EXPECT_EQ(missing->getContentSize(), system->getContentSize());
    EXPECT_TRUE(log.contains("fonts/Missing.ttf"));
}

TEST_F(LabelTest, DrawsItsTextInItsColourWithTheOutlineAround) {
    Label* label = Label::createWithTTF("IIII", kFont, 30);
    label->setTextColor(Color4B(253, 204, 86, 255));
    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    draw(label);
    bool fill = false, outline = false;
    const Size s = label->getContentSize();
    for (int x = 0; x < int(s.width); ++x) {
        for (int y = 0; y < int(s.height); ++y) {
            // The half point samples pixel centres: for y = 0 the row is floor(60 - 0.5) = 59, the
            // bottom one.
            Color4B p = frame.pixel(float(x) + 0.5f, float(y) + 0.5f);
            // The text colour (253, 204, 86) passes the first test and the outline's pure blue the
            // second. The black background passes neither.
            fill |= p.r > 240 && p.g > 190 && p.b < 110;
            outline |= p.b > 240 && p.r < 20;
        }
    }
    EXPECT_TRUE(fill);
    EXPECT_TRUE(outline);
}

TEST_F(LabelTest, AlignsLinesWithinItsDimensions) {
    // Bounds for the first lit column on the 200-wide canvas. A centred word starting between 70
    // and 95 is roughly 60 to 10 wide.
    struct Case { TextHAlignment align; int minFirst, maxFirst; };
    const Case cases[] = {
        {TextHAlignment::HAlignLeft, 0, 10},
        {TextHAlignment::HAlignCenter, 70, 95},
        {TextHAlignment::HAlignRight, 140, 185},
    };
    for (const Case& c : cases) {
        // Dropping the root removes the previous case's label, which would otherwise be drawn
        // again and widen the lit range.
        root = nullptr;
        Label* label = Label::createWithTTF("TOTAL", kFont, 16, Size(200, 40), c.align, TextVAlignment::VAlignCenter);
        draw(label);
        // y = 20 is the middle of the 40-high box, where vertical centring puts the line.
        auto [first, last] = litColumns(20);
        EXPECT_GE(first, c.minFirst) << int(c.align);
        EXPECT_LE(first, c.maxFirst) << int(c.align);
        EXPECT_GT(last, first);
    }
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheTextOrStyleChanges) {
    Label* label = Label::createWithTTF("SCORE", kFont, 10);
    draw(label);
    size_t rendered = TextRenderer::getInstance().cachedTextCount();
    EXPECT_EQ(rendered, 1u);
    label->setTextColor(Color4B(10, 20, 30, 255));
    label->setOpacity(100);
    // Colour, opacity and an outline of size 0 must leave the cache count alone; a new string adds
    // one entry.
    label->enableOutline(Color4B(255, 0, 0, 255), 0);
    draw(label);
    EXPECT_EQ(TextRenderer::getInstance().cachedTextCount(), rendered);
    label->setString("TURNS");
    draw(label);
    EXPECT_EQ(TextRenderer::getInstance().cachedTextCount(), rendered + 1);
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndDrawsNothing) {
    Label* label = Label::createWithTTF("", kFont, 10);
    EXPECT_EQ(label->getContentSize(), Size());
    draw(label);
    EXPECT_EQ(frame.renderer().lastFrameStats().drawCalls, 0);
}

}  // namespace
}  // namespace engine
