#pragma once
// The dialog panel the game's full-screen overlays (game over, new-game confirmation) share: a
// dialog box centred on its overlay, and its text replaced with the box re-fitted around it.
// Sizes are in design points. Main thread only.

#include <string>

namespace engine {
class Node;
}
namespace engine::ui {
class Text;
}

class MyVBox;

class OverlayPanel {
public:
    static constexpr float kScreenMargin = 10.f;  // points kept free above and below a shrunk panel

    // Centres `panel` (anchor in its middle) on `overlay`'s area and adds it as a child with
    // `zOrder`; the overlay then owns it. Returns `panel`.
    static MyVBox* addCentred(engine::Node* overlay, MyVBox* panel, int zOrder = 0);
    // Shows `string` in `text` (a paragraph of `panel`), sizes it to fit, hugs the panel around
    // it and keeps the panel on screen.
    static void showText(engine::ui::Text* text, MyVBox* panel, const std::string& string);
    // Shrinks `panel` (by its scale, layout untouched) when it is taller than the visible area
    // less a margin, so a long list of goals never pushes the buttons off the screen; a panel
    // that fits keeps scale 1.
    static void keepOnScreen(engine::Node* panel);
};
