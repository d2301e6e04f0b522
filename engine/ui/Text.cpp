/*
 * Wraps a child label and keeps its box and the widget's size in step. Changes to the string, font
 * or outline go through textChanged, which refreshes the widget's size and then places the label
 * by it; alignment changes only need the placing.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() {
    auto* text = new Text();
    text->autorelease();
    return text;
}

Text* Text::create(const std::string& string, const std::string& fontName, int fontSize) {
    Text* text = create();
    // Set on the label directly, as the two setters below refresh the size anyway.
    text->label_->setFontFile(fontName);
    text->setFontSize(fontSize);
    text->setString(string);
    return text;
}

Text::Text() : label_(Label::create()) {
    label_->setFontSize(float(fontSize_));
    // The negative order draws the label behind children added at 0 or above.
    addChild(label_, -1);
    ignoreContentAdaptWithSize(true);
}

Text::~Text() = default;

void Text::setString(const std::string& text) {
    label_->setString(text);
    textChanged();
}

void Text::setFontName(const std::string& fontName) {
    label_->setFontFile(fontName);
    textChanged();
}

void Text::setFontSize(int points) {
    fontSize_ = points < 0 ? 0 : points;
    label_->setFontSize(float(fontSize_));
    textChanged();
}

void Text::enableOutline(Color4B color, float width) {
    label_->enableOutline(color, width);
    textChanged();
}

void Text::disableOutline() {
    label_->disableOutline();
    textChanged();
}

void Text::setTextAreaSize(Size size) {
    // The mode switches first, so the size that follows is taken as the custom one.
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    adaptRenderers();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
    adaptRenderers();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // Free text has no box; an area wraps and aligns within its size.
    if (ignore) label_->setDimensions(0.f, 0.f);
    // The label's box is cleared before this call, so a measurement made from here on sees
    // unwrapped text.
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptRenderers();
}

Size Text::getVirtualRendererSize() const { return label_->getContentSize(); }

void Text::textChanged() {
    // The size must be current before adaptRenderers centres the label in it.
    updateContentSizeWithVirtualRenderer();
    adaptRenderers();
}

void Text::adaptRenderers() {
    Size s = getContentSize();
    if (!isIgnoreContentAdaptWithSize()) label_->setDimensions(s.width, s.height);
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With a centred anchor, a 200 by 40 widget puts the label at (100, 20).
    label_->setPosition(s.width * 0.5f, s.height * 0.5f);
}

}  // namespace engine::ui
