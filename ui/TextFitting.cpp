#include "ui/TextFitting.h"

#include <cassert>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"

using engine::Label;
using engine::RefPtr;
using engine::Size;

namespace {

// A label laid out as the widget's text would be at the widget's width (free height).
RefPtr<Label> scratchLabel(const engine::ui::Text& widget) {
    const std::string& font = widget.getFontName();
    const float size = float(widget.getFontSize());
    RefPtr<Label> label = font.empty() ? RefPtr<Label>(Label::createWithSystemFont(widget.getString(), "", size))
                                       : RefPtr<Label>(Label::createWithTTF(widget.getString(), font, size));
    if (font.empty()) label->setLineBreakWithoutSpace(false);
    const float width = widget.getContentSize().width;
    label->setMaxLineWidth(width);
    label->setDimensions(width, 0.f);
    label->updateContent();
    return label;
}

}  // namespace

Size sizeThatFits(const engine::ui::Text* textWidget) {
    assert(textWidget && "sizeThatFits needs a text widget");
    if (!textWidget) return Size();
    RefPtr<Label> label = scratchLabel(*textWidget);
    return Size(textWidget->getContentSize().width, label->getContentSize().height);
}

std::array<float, 2> yOriginOfMiddleLineInText(const engine::ui::Text* textWidget) {
    assert(textWidget && "yOriginOfMiddleLineInText needs a text widget");
    if (!textWidget || textWidget->getString().empty()) return {0.f, 0.f};
    // Labels report their lines and line height for TrueType and system fonts alike, so both
    // come from the wrapped label (a text with explicit line breaks counts each line too).
    RefPtr<Label> wrapped = scratchLabel(*textWidget);
    return {float(wrapped->getStringNumLines()), wrapped->getLineHeight()};
}
