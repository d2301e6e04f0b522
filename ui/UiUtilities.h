#pragma once
// The game's UI helpers every screen shares: the standard dialog panel, buttons, spacers, fading
// a widget with its children, and making a layer modal. Stateless static functions; the game
// calls them through `Utilities` (ui/Utilities.h), which joins them with the media helpers. Sizes in design points; nodes returned are
// autoreleased until a parent takes them. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "ui/AttributedText.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class MyVBox;

class UiUtilities {
public:
    static constexpr engine::Color3B kPanelColor{133, 199, 221};
    static constexpr float kPanelInset = 60.f;  // the panel is this much narrower than the screen

    // [SECTION] Dialog panel
    // A new panel, sized to its contents and not yet placed: 20 points, the title (when its text
    // is not empty), 20 points, each paragraph followed by 10 points, 15 more points when there
    // are paragraphs, then the buttons edge to edge, each as wide as the panel. The panel is 60
    // points narrower than the visible screen; texts wrap 40 points narrower than the panel,
    // centred. Paragraph widgets carry their record's tag (the title's tag is not used).
    // The buttons are borrowed until the panel (their new parent) takes them.
    static MyVBox* layoutBox(const AttributedText& title, const std::vector<AttributedText>& paragraphs,
                             const std::vector<engine::ui::Widget*>& buttons);
    // A paragraph for the panel: `text` (already translated) in white, in the normal font.
    static AttributedText whiteText(const std::string& text, float fontSize, int tag = 0);

    // [SECTION] Widgets
    // A button whose picture (from the resources; none when `imageName` is empty) slices into nine
    // so it can take any width, with `title` in white in the engine's default font.
    static engine::ui::Button* createButton(const std::string& title, const std::string& imageName);
    // The standard cancel button: the translated "CANCEL" on the dark green picture.
    static engine::ui::Button* cancelButton();
    // A bare widget of `size`, a spacer for boxes.
    static engine::ui::Widget* emptyWidgetWithSize(engine::Size size);
    // Sets the opacity of each direct child of `widget`, then of `widget` itself, to `opacity`
    // (0..255; the whole part modulo 256). Grandchildren keep their own value.
    static void setOpacityOfNode(engine::Node* widget, float opacity);

    // [SECTION] Modality
    // Makes `node` modal: a listener at its place in the scene graph claims and swallows every
    // touch that begins, so nodes drawn above it (its own buttons) still get touches and nothing
    // beneath it does; it is marked modal (Node::isModal). Returns the listener (the dispatcher holds it until `node` goes).
    static engine::EventListenerTouchOneByOne* swallowTouchesAsModal(engine::Node* node);

    // [SECTION] Conversions
    // The whole part of `value` modulo 256, as an unsigned conversion would give (0 for values
    // that are not finite).
    static uint8_t byteFromFloat(float value);
};
