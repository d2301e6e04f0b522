/*
 * Assembles dialog panels from texts, spacers and buttons, and holds small helpers for widgets,
 * opacity and modal nodes. layoutBox() is the main path: it fixes the panel's width, adds the
 * nodes from top to bottom, and lets the box work out its height at the end. The spacing comes
 * from empty widgets placed between the nodes, because the box's own spacing stays at zero.
 */
#include "ui/UiUtilities.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "bridge/LocalizedString.h"
#include "core/MediaUtilities.h"
#include "engine/director/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"

using engine::Size;
using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

constexpr float kTextInset = 40.f;
constexpr float kTopSpace = 20.f;
constexpr float kAfterTitle = 20.f;
constexpr float kAfterParagraph = 10.f;
constexpr float kBeforeButtons = 15.f;

Text* paragraphWidget(const AttributedText& record, float boxWidth) {
    Text* text = Text::create(record.text, record.fontName, int(record.fontSize));
    text->setTextAreaSize(Size(boxWidth - kTextInset, 0.f));
    text->setTextColor(record.color);
    text->setTextHorizontalAlignment(record.horizontalAlignment);
    text->ignoreContentAdaptWithSize(false);
    // sizeThatFits() wraps at the width the widget has now and returns that width with the height
    // needed, so the text area must be set before this line.
    text->setContentSize(sizeThatFits(text));
    return text;
}

}  // namespace

// [SECTION] Dialog panel

MyVBox* UiUtilities::layoutBox(const AttributedText& title, const std::vector<AttributedText>& paragraphs,
                               const std::vector<Widget*>& buttons) {
    MyVBox* box = MyVBox::create();
    box->spacing = 0.f;
    // Only the width matters here, as hugContents() sets the height later. On a screen 640 points
    // wide the panel is 580 and its texts wrap at 540.
    box->setContentSize(Size(engine::Director::getInstance().getVisibleSize().width - kPanelInset, 0.f));
    box->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::BackGroundColorSolid);
    box->setBackGroundColor(kPanelColor);
    const float width = box->getContentSize().width;

    if (!title.text.empty()) {
        // The box gives this margin to its first centred node narrower than itself. The spacers
        // are as wide as the panel, so it goes to the title.
        box->firstTopMargin = kTopSpace;
        box->addNode(paragraphWidget(title, width));
        box->addNode(emptyWidgetWithSize(Size(width, kAfterTitle)));
    }
    for (const AttributedText& paragraph : paragraphs) {
        Text* text = paragraphWidget(paragraph, width);
        text->setTag(paragraph.tag);
        box->addNode(text);
        box->addNode(emptyWidgetWithSize(Size(width, kAfterParagraph)));
    }
    if (!paragraphs.empty()) {
        // Needed for a panel without a title, where the first paragraph takes the margin. Setting
        // it after the paragraphs were added still works, because the hugContents() below reads it
        // again. With neither title nor paragraphs it stays 0 and the buttons start at the top
        // edge.
        box->firstTopMargin = kTopSpace;
        box->addNode(emptyWidgetWithSize(Size(width, kBeforeButtons)));
    }
    for (Widget* button : buttons) {
        assert(button && "layoutBox: a button in the list is null");
        if (!button) continue;
        box->addNode(button);
        // hugContents() shrinks the box to its widest node. A panel of buttons alone has no
        // full-width spacer, so this width is what keeps it from narrowing.
        button->setContentSize(Size(width, button->getContentSize().height));
    }
    box->hugContents();
    // Uses the width read before hugging, so the buttons end up at the panel's intended width
    // after the layout pass too.
    for (Widget* button : buttons)
        if (button) button->setContentSize(Size(width, button->getContentSize().height));
    return box;
}

// Colour and alignment are not set here; they keep the defaults of AttributedText, on which the
// white depends.
AttributedText UiUtilities::whiteText(const std::string& text, float fontSize, int tag) {
    AttributedText record;
    record.text = text;
    record.fontName = MediaUtilities::normalFont();
    record.fontSize = fontSize;
    record.tag = tag;
    return record;
}

// [SECTION] Widgets

Button* UiUtilities::createButton(const std::string& title, const std::string& imageName) {
    Button* button = imageName.empty() ? Button::create() : Button::create(imageName);
    button->setScale9Enabled(true);
    button->setTitleText(title);
    button->setTitleColor(engine::Color3B(255, 255, 255));
    return button;
}

Button* UiUtilities::cancelButton() {
    return createButton(LocalizedString::localizedString("CANCEL"), "res/fill-button-dark-green.png");
}

Widget* UiUtilities::emptyWidgetWithSize(Size size) {
    Widget* widget = Widget::create();
    widget->setContentSize(size);
    return widget;
}

uint8_t UiUtilities::byteFromFloat(float value) {
    if (!std::isfinite(value)) return 0;
    // Through a wide signed integer: a float-to-unsigned conversion of a negative or huge value
    // is undefined, the wrap-around of an integer is not.
    const double whole = std::trunc(double(value));
    // The bound lies below the int64_t limit of about 9.22e18, so the cast that follows cannot
    // overflow.
    if (std::fabs(whole) >= 9.0e18) return 0;
    // Keeps the lowest eight bits: 300.7 is cut to 300 and gives 44, while -1 wraps to 255.
    return uint8_t(uint64_t(int64_t(whole)) & 0xffu);
}

void UiUtilities::setOpacityOfNode(engine::Node* widget, float opacity) {
    assert(widget && "setOpacityOfNode needs a node");
    if (!widget) return;
    // Values wrap rather than clamp, so 256 gives 0, not full opacity. Callers should stay within
    // 0 to 255.
    const uint8_t value = byteFromFloat(opacity);
    for (engine::Node* child : widget->getChildren()) child->setOpacity(value);
    widget->setOpacity(value);
}

// [SECTION] Modality

engine::EventListenerTouchOneByOne* UiUtilities::swallowTouchesAsModal(engine::Node* node) {
    assert(node && "swallowTouchesAsModal needs the node to make modal");
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Works together with the callback below: returning true claims the touch, and swallowing
    // keeps a claimed touch from the listeners beneath.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const engine::Touch&) { return true; };
    // With asserts compiled out, a null node gets a listener that is not registered with the
    // dispatcher.
    if (!node) return listener;
    node->setModal(true);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}
