#pragma once
// A widget that shows a Label. While it ignores custom sizes (the default) its size is the
// text's own; with a custom size (setTextAreaSize, or ignoreContentAdaptWithSize(false) and
// setContentSize) the text wraps at the width and aligns within the area; a height of 0 lets the
// text take the height it needs. Font sizes are whole points; an empty font name is the system
// font.

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, int fontSize);

    // [SECTION] Text and font
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return label_->getFontFile(); }
    void setFontSize(int points);
    int getFontSize() const { return fontSize_; }
    // Straight alpha.
    void setTextColor(Color4B color) { label_->setTextColor(color); }
    Color4B getTextColor() const { return label_->getTextColor(); }
    void enableOutline(Color4B color, float width);
    void disableOutline();

    // [SECTION] Area
    // Uses a custom size from now on and wraps the text at its width.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return getCustomSize(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

    // The label that draws the text (a child of the widget), borrowed for the widget's life.
    Label* getVirtualRenderer() const { return label_; }
    Size getVirtualRendererSize() const override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    Text();
    ~Text() override;
    void adaptRenderers() override;

private:
    void textChanged();

    Label* label_;  // owned as a child
    int fontSize_ = 10;
};

}  // namespace engine::ui
