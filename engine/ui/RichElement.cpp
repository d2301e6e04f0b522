/*
 * Factories that allocate each kind of rich text piece and autorelease it, so a caller that wants
 * to keep one must retain it, as RichText does when the piece is inserted.
 */
#include "engine/ui/RichElement.h"

namespace engine::ui {

RichElementText* RichElementText::create(int tag, Color3B color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
    auto* element = new RichElementText(tag, color, opacity, text, fontName, fontSize);
    element->autorelease();
    return element;
}

RichElementImage* RichElementImage::create(int tag, Color3B color, uint8_t opacity, const std::string& filePath) {
    auto* element = new RichElementImage(tag, color, opacity, filePath);
    element->autorelease();
    return element;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, Color3B color, uint8_t opacity, Node* node) {
    // Refusing null here lets RichText's layout use getCustomNode() without a check of its own.
    if (!node) return nullptr;
    auto* element = new RichElementCustomNode(tag, color, opacity, node);
    element->autorelease();
    return element;
}

RichElementNewLine* RichElementNewLine::create(int tag, Color3B color, uint8_t opacity) {
    auto* element = new RichElementNewLine(tag, color, opacity);
    element->autorelease();
    return element;
}

}  // namespace engine::ui
