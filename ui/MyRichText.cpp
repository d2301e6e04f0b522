#include "ui/MyRichText.h"

MyRichText* MyRichText::create() {
    auto* text = new MyRichText();
    text->autorelease();
    return text;
}

void MyRichText::hugContents() {
    formatText(true);
    // The lines' own extent: every line counts, the last one included, whatever height the
    // widget had before.
    float height = getFormattedSize().height;
    setContentSize(engine::Size(getContentSize().width, height));
    formatText(true);
}

const std::vector<engine::Node*>& MyRichText::getRichTextNodes() const { return getElementRenderers(); }
