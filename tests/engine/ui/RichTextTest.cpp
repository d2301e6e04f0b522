/*
 * Checks how rich text is broken into lines and where its pieces go. Elements are pushed,
 * formatText() splits them into lines and creates one renderer node per piece, and the tests read
 * back the strings, line boxes and positions. A measurer with fixed widths replaces real fonts, so
 * the expected breaks can be worked out by counting bytes. Lines run downwards from the widget's
 * top edge, which puts them at negative y when the custom height is 0.
 */
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"

namespace engine::ui {
namespace {

// Every byte is 10 points wide; a line is as tall as the font size.
struct FixedMeasurer : TextMeasurer {
    // Counts bytes and not characters, so a two-byte UTF-8 character is 20 wide.
    float width(const std::string& text, const std::string&, float) override { return 10.f * float(text.size()); }
    float lineHeight(const std::string&, float fontSize) override { return fontSize; }
};

class RichTextLines : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        text = RichText::create();
        // The text has no parent in these tests, so this reference keeps it alive until TearDown()
        // gives it back.
        text->retain();
        // Set before any formatting. The measurer is a member of the fixture, so it is still there
        // when TearDown() releases the text.
        text->setTextMeasurer(&measurer);
    }
    void TearDown() override {
        text->release();
        Director::getInstance().reset();
    }
    void wrapAt(float width) {
        // While the widget adapts to its content, it takes the formatted size and has no width of
        // its own to wrap at.
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize(Size(width, 0));
    }
    void push(const std::string& s, float size = 20) {
        text->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, s, "", size));
    }
    // The strings of the text runs, in order.
    std::vector<std::string> runs() const {
        std::vector<std::string> out;
        // The list also holds nodes that are not labels, such as custom ones; the cast leaves them
        // out.
        for (Node* n : text->getElementRenderers())
            if (auto* label = dynamic_cast<Label*>(n)) out.push_back(label->getString());
        return out;
    }

    FixedMeasurer measurer;
    RichText* text = nullptr;
};

TEST_F(RichTextLines, WrapsAfterTheLastSpaceThatFitsAndDropsIt) {
    wrapAt(75);
    // "aaa bbb" is 70 wide and fits in 75, but the space after it would make 80. That space is
    // dropped at the break, so it is not in the formatted width either.
    push("aaa bbb ccc");
    text->formatText();
    EXPECT_EQ(runs(), (std::vector<std::string>{"aaa bbb", "ccc"}));
    ASSERT_EQ(text->getLineCount(), 2u);
    EXPECT_EQ(text->getFormattedSize(), Size(70, 40));
    EXPECT_FLOAT_EQ(text->getLines()[0].top, 0) << "a height of 0 puts the first line's top at y = 0";
    EXPECT_FLOAT_EQ(text->getLines()[1].top, -20);
    // A piece is placed by its bottom edge: the second line's top at -20 less its height of 20.
    EXPECT_EQ(text->getElementRenderers()[1]->getPosition(), Vec2(0, -40));
    EXPECT_EQ(text->getContentSize(), Size(75, 0)) << "a custom size is kept";
}

// A width of 45 holds four bytes. A break at a space comes first, and only a word too long for an
// empty line is cut. Two of the two-byte characters take 40, and a third would need 60.
TEST_F(RichTextLines, BreaksWordsLongerThanALineBetweenCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"abcdefghij", 45, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh", 45, {"ab", "abcd", "efgh"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 45, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},  // never inside a character
        {"abc", 5, {"a", "b", "c"}},  // at least one character per line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the previous case's text. On the first pass there are no elements yet, so the call
        // has to accept an index past the end.
        text->removeElement(size_t(0));
        wrapAt(c.width);
        push(c.text);
        text->formatText();
        EXPECT_EQ(runs(), c.runs);
    }
}

TEST_F(RichTextLines, ContinuesARunOnTheSameLineAfterTheLastPiece) {
    wrapAt(100);
    push("abc ");
    // Starts at x = 40, after "abc " with its space, which is kept because the line goes on.
    // "defgh" reaches 90; adding " ijk" would make 130, so that word wraps.
    push("defgh ijk", 30);
    text->formatText();
    EXPECT_EQ(runs(), (std::vector<std::string>{"abc ", "defgh", "ijk"}));
    ASSERT_EQ(text->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(text->getLines()[0].height, 30) << "the tallest piece sets the line's height";
    // Both pieces of the first line sit on its bottom edge.
    EXPECT_EQ(text->getElementRenderers()[0]->getPosition(), Vec2(0, -30));
    EXPECT_EQ(text->getElementRenderers()[1]->getPosition(), Vec2(40, -30));
}

TEST_F(RichTextLines, PutsANodeThatDoesNotFitOnTheNextLine) {
    wrapAt(100);
    push("ab");
    Node* spacer = Node::create();
    // Exactly as wide as a line, so it fits on an empty one but not after "ab", and "cd" has to
    // start a third. The height is 20 + 15 + 20 = 55.
    spacer->setContentSize(Size(100, 15));  // as wide as the text: forces a break
    text->pushBackElement(RichElementCustomNode::create(0, Color3B::WHITE, 255, spacer));
    push("cd");
    text->formatText();
    ASSERT_EQ(text->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(text->getLines()[1].height, 15);
    // The node sits two levels down: the text keeps its pieces in a container of its own.
    EXPECT_EQ(spacer->getParent()->getParent(), text);
    EXPECT_EQ(text->getFormattedSize(), Size(100, 55));
    EXPECT_FLOAT_EQ(text->getLines()[2].top, -35);
}

TEST_F(RichTextLines, BreaksAtNewLineElementsOnlyWhenItIgnoresCustomSizes) {
    push("aaaaaaaaaa");
    text->pushBackElement(RichElementNewLine::create(0));
    // The first element ends the line of text and the second ends an empty one, which makes three
    // lines. Their height is 3 * 20 plus two gaps of 5, or 70.
    text->pushBackElement(RichElementNewLine::create(0));
    push("bb");
    text->setVerticalSpace(5);
    text->formatText();
    ASSERT_EQ(text->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(text->getLines()[1].height, 20) << "an empty line is as tall as the text before it";
    EXPECT_EQ(text->getFormattedSize(), Size(100, 70));
    EXPECT_EQ(text->getContentSize(), Size(100, 70));
    EXPECT_FLOAT_EQ(text->getLines()[0].top, 70) << "lines start at the widget's top edge";
}

TEST_F(RichTextLines, MeasuresNothingForNoElementsAndSkipsMissingPictures) {
    text->formatText(true);
    EXPECT_EQ(text->getFormattedSize(), Size());
    EXPECT_EQ(text->getLineCount(), 0u);
    // Must exist before the picture is added and formatted, so that the message about the missing
    // file is caught.
    LogCapture capture;
    text->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, "res/no-such-picture.png"));
    push("ab");
    text->formatText();
    EXPECT_EQ(text->getElementRenderers().size(), 1u);
    EXPECT_TRUE(capture.contains("no-such-picture"));
}

TEST_F(RichTextLines, LaysOutAgainOnlyAfterAChange) {
    wrapAt(40);
    push("aa bb");
    text->formatText();
    Node* first = text->getElementRenderers()[0];
    text->formatText();
    // The same node shows that nothing was rebuilt. After the resize the strings are compared
    // instead, because a new node could reuse a freed address.
    EXPECT_EQ(text->getElementRenderers()[0], first);
    text->setContentSize(Size(100, 0));
    text->formatText();
    EXPECT_EQ(runs(), (std::vector<std::string>{"aa bb"}));
}

}  // namespace
}  // namespace engine::ui
