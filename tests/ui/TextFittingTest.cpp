/*
 * Measures how text wraps in a TrueType font and in the system font, then compares the size
 * helpers and the rich text widget with those lines. The helpers read a text widget's fixed width
 * and report lines and heights. Exact heights depend on the font, so the tests compare
 * measurements with each other.
 */
#include "ui/TextFitting.h"

#include "engine/ui/RichElement.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/MyRichText.h"

namespace {

using engine::Size;
using engine::ui::Text;
using ui_test::UiSceneTest;

constexpr const char* kFont = "fonts/OpenSans-Regular.ttf";
constexpr const char* kLong = "Make nine with at least three operators before the time is up, then once more.";

Text* textWidget(const std::string& text, const std::string& font, float width) {
    Text* widget = Text::create(text, font, 14);
    // The width is fixed and the height of 0 leaves the text free to grow downwards as it wraps.
    widget->setTextAreaSize(Size(width, 0));
    return widget;
}

using TextFitting = UiSceneTest;

TEST_F(TextFitting, MeasuresWrappedTextInLinesOfTheFont) {
    for (const char* font : {kFont, ""}) {
        SCOPED_TRACE(*font ? font : "system font");
        Text* shortText = textWidget("GAME OVER", font, 200);
        Text* longText = textWidget(kLong, font, 120);
        // The pair holds the number of lines and the height of one line, in that order.
        auto [oneLine, lineHeight] = yOriginOfMiddleLineInText(shortText);
        auto [lines, longLineHeight] = yOriginOfMiddleLineInText(longText);
        EXPECT_EQ(oneLine, 1.f);
        EXPECT_GT(lineHeight, 14.f);
        EXPECT_EQ(longLineHeight, lineHeight);
        EXPECT_GE(lines, 3.f);
        EXPECT_EQ(sizeThatFits(shortText), Size(200, lineHeight));
        // The width passes through unchanged and the height is whole lines: four lines of height
        // 20 would give 80.
        EXPECT_EQ(sizeThatFits(longText), Size(120, lines * lineHeight));
    }
}

TEST_F(TextFitting, BreaksALongWordOnlyInATrueTypeFont) {
    // 52 letters without a space, far too wide for 80 points at size 14, so a second line can come
    // only from breaking inside the word.
    const std::string word = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";
    EXPECT_GE(yOriginOfMiddleLineInText(textWidget(word, kFont, 80))[0], 2.f);
    EXPECT_EQ(yOriginOfMiddleLineInText(textWidget(word, "", 80))[0], 1.f)
        << "the system font breaks lines only at spaces";
}

TEST_F(TextFitting, CountsNoLinesForNoText) {
    Text* empty = textWidget("", kFont, 100);
    EXPECT_EQ(yOriginOfMiddleLineInText(empty), (std::array<float, 2>{0.f, 0.f}));
    // The width is still the area's own, even with no lines to measure.
    EXPECT_EQ(sizeThatFits(empty).width, 100.f);
}

TEST_F(TextFitting, RichTextHugsEveryLineOfItsWrappedText) {
    MyRichText* rich = MyRichText::create();
    // Without this the widget would size itself to its content and the 120-point width would not
    // make the text wrap.
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize(Size(120, 0));
    rich->pushBackElement(engine::ui::RichElementText::create(1, engine::Color3B::WHITE, 255, kLong, kFont, 14));
    scene->addChild(rich);
    rich->hugContents();
    ASSERT_GE(rich->getLineCount(), 3u);
    float lines = 0.f;
    for (const auto& line : rich->getLines()) lines += line.height;
    EXPECT_EQ(rich->getContentSize(), Size(120, lines)) << "the last line counts too";
    ASSERT_FALSE(rich->getRichTextNodes().empty());
    for (const engine::Node* node : rich->getRichTextNodes()) {
        // The pieces must lie inside the hugged height, with 0.01 for rounding; a height one line
        // short would push some of them out.
        engine::Rect box = node->getBoundingBox();
        EXPECT_GE(box.minY(), -0.01f);
        EXPECT_LE(box.maxY(), lines + 0.01f);
    }
}

}  // namespace
