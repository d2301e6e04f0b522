/*
 * Checks how text is measured, wrapped and turned into textures. A test fills in a style, asks for
 * a layout that gives lines, widths and block size, and in the last test passes that layout on to
 * render. The renderer is a single shared object, so each test ends by clearing it. Widths are
 * compared with bounds or with each other rather than with exact figures, which would depend on
 * the font.
 */
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kFont = "fonts/OpenSans-Regular.ttf";

// A maxWidth of 0 means no wrapping, which the comparison of "Hello" with "Hello Hello" relies on.
TextStyle style(float size, float maxWidth = 0.f) {
    TextStyle s;
    s.fontFile = kFont;
    s.fontSize = size;
    s.maxLineWidth = maxWidth;
    return s;
}

class TextRendererTest : public ::testing::Test {
protected:
    // Clearing lets the test that counts cached texts start from zero.
    void TearDown() override {
        TextRenderer::getInstance().clear();
        AutoreleasePool::current().drain();
    }
    TextRenderer& text = TextRenderer::getInstance();
};

TEST_F(TextRendererTest, OneLineIsAsWideAsItsTextAndOneLineHigh) {
    TextLayout one = text.layout("Hello", style(20));
    TextLayout two = text.layout("Hello Hello", style(20));
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.size.width, 20.f);
    // Two words and a space should be more than twice as wide; 1.8 leaves room for rounding and
    // letter spacing.
    EXPECT_GT(two.size.width, one.size.width * 1.8f);
    EXPECT_FLOAT_EQ(one.size.height, one.lineHeight);
    EXPECT_GT(one.lineHeight, 20.f);  // line skip exceeds the em size
    EXPECT_LT(one.lineHeight, 40.f);
}

TEST_F(TextRendererTest, WrapsAtSpacesWithinTheMaximumWidth) {
    const std::string sentence = "Tap numbers and operators to make nine before the time is up.";
    TextLayout wrapped = text.layout(sentence, style(14, 120));
    ASSERT_GT(wrapped.lines.size(), 2u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, 120.f);
    // The space at a break belongs to neither line, so putting one space between the lines must
    // give the sentence back.
    std::string joined;
    for (const std::string& l : wrapped.lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, sentence);  // nothing lost, nothing doubled
    EXPECT_FLOAT_EQ(wrapped.size.height, float(wrapped.lines.size()) * wrapped.lineHeight);
}

TEST_F(TextRendererTest, ALongWordBreaksBetweenCharactersUnlessOnlySpacesMayBreak) {
    TextStyle s = style(14, 60);
    TextLayout broken = text.layout("Supercalifragilistic", s);
    EXPECT_GT(broken.lines.size(), 1u);
    for (float w : broken.lineWidths) EXPECT_LE(w, 60.f);
    // With this off, a word wider than the limit stays whole on one line and runs past the 60.
    s.breakWithoutSpace = false;
    TextLayout kept = text.layout("Supercalifragilistic", s);
    EXPECT_EQ(kept.lines.size(), 1u);
}

TEST_F(TextRendererTest, NewlinesEmptyTextLineHeightAndOutlineShapeTheBlock) {
    TextStyle s = style(12);
    // The empty line between the two newlines counts as a line of its own.
    EXPECT_EQ(text.layout("a\n\nb", s).lines.size(), 3u);
    EXPECT_EQ(text.layout("", s).size, Size());
    s.lineHeight = 30;
    // A line height set in the style replaces the font's own: 2 lines × 30 = 60.
    EXPECT_FLOAT_EQ(text.layout("a\nb", s).size.height, 60.f);
    TextStyle outlined = style(12);
    outlined.outline = 2;
    Size plain = text.layout("Nine", style(12)).size;
    Size thick = text.layout("Nine", outlined).size;
    // The outline adds its width on both sides, 2 + 2, and likewise above and below.
    EXPECT_FLOAT_EQ(thick.width, plain.width + 4);
    EXPECT_FLOAT_EQ(thick.height, plain.height + 4);
}

TEST_F(TextRendererTest, AMissingFontFallsBackToTheSystemFontWithOneLogLine) {
    LogCapture log;
    TextStyle s = style(16);
    s.fontFile = "fonts/NoSuchFont.ttf";
    TextLayout a = text.layout("Nine", s);
    TextLayout b = text.layout("Nine", s);
    EXPECT_GT(a.size.width, 0.f);
    EXPECT_EQ(a.size, b.size);
    // Both layouts needed the fallback, yet the missing font is reported only the first time.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("NoSuchFont"));
    s.fontFile = "";
    EXPECT_EQ(text.layout("Nine", s).size, a.size);  // the same face as the empty name
}

TEST_F(TextRendererTest, RendersWhiteTexturesAtThePixelScaleAndCachesThem) {
    TextStyle s = style(10);
    s.outline = 1;
    TextLayout l = text.layout("Score", s);
    RenderedText twice = text.render("Score", s, l, 2.f);
    ASSERT_TRUE(twice.fill);
    ASSERT_TRUE(twice.outline);
    // Sizes are rounded up so that a part pixel at the edge is not cut off: a width of 31.2 at
    // scale 2 is 62.4 and needs 63 pixels.
    EXPECT_EQ(twice.fill->pixelWidth(), int(std::ceil(l.size.width * 2)));
    EXPECT_EQ(twice.fill->pixelHeight(), int(std::ceil(l.size.height * 2)));
    // Equal sizes let fill and outline be laid over each other without an offset.
    EXPECT_EQ(twice.outline->pixelSize(), twice.fill->pixelSize());
    RenderedText again = text.render("Score", s, l, 2.f);
    EXPECT_EQ(again.fill.get(), twice.fill.get());
    // Fill and outline together count as one cached text.
    EXPECT_EQ(text.cachedTextCount(), 1u);
    RenderedText other = text.render("Score", s, l, 1.f);
    // The scale is part of what identifies a cached text, so the same words at another scale get
    // their own texture.
    EXPECT_NE(other.fill.get(), twice.fill.get());
    EXPECT_FALSE(text.render("", s, text.layout("", s), 1.f).fill);
}

}  // namespace
}  // namespace engine
