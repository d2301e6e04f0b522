#pragma once
// A node that shows text in a TrueType font (a file read through FileUtils, or the system font
// when the name is empty or the file is missing). Its content size is the laid-out text: the
// widest line (or the dimensions' width) by the number of lines times the line height, plus the
// outline on every side; it is known as soon as a setter returns. The text is re-rendered only
// when its content or style changes (or the screen's pixel density does); colour, opacity and
// outline colour changes are free. Anchor defaults to the centre. Sizes in design points.

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    // `dimensions` (0 for free): a width wraps the text and aligns it within; a height fixes the
    // box and aligns the text vertically within it.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::HAlignLeft,
                                TextVAlignment vAlignment = TextVAlignment::VAlignTop);
    // The system font; `fontName` is accepted for callers that name one and otherwise unused.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::HAlignLeft,
                                       TextVAlignment vAlignment = TextVAlignment::VAlignTop);
    // Empty text in the system font at 12 points.
    static Label* create();

    // [SECTION] Text and font
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // "" for the system font.
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float points);
    float getFontSize() const { return style_.fontSize; }

    // [SECTION] Colour and outline (straight alpha; multiplied by the node's displayed colour and opacity)
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    // Strokes every glyph `width` points wide in `color`; the content grows by `width` on each side.
    void enableOutline(Color4B color, float width);
    void disableOutline();
    Color4B getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return style_.outline; }

    // [SECTION] Layout
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { setHorizontalAlignment(h); setVerticalAlignment(v); }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    // Wraps lines longer than `width` points without fixing the content width (0: no limit).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Distance from one line's top to the next (0: the font's own).
    void setLineHeight(float points);
    // The line height in use.
    float getLineHeight() const { return layout_.lineHeight; }
    // False: lines break only at spaces, so a long word overflows instead of splitting.
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    int getStringNumLines() const { return int(layout_.lines.size()); }
    // Lays the text out now (it already is after every setter; kept for callers that ask).
    void updateContent() { relayout(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    ~Label() override;

private:
    void relayout();

    std::string text_;
    TextStyle style_;
    TextVAlignment vAlign_ = TextVAlignment::VAlignTop;
    Size dimensions_;
    float maxLineWidth_ = 0.f;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};

    TextLayout layout_;
    RenderedText rendered_;   // for layout_ at rendered_.scale; reset whenever layout_ changes
};

}  // namespace engine
