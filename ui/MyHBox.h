#pragma once
// A horizontal box that spreads its widgets over its width by their centres: the first touches
// the left edge, the last the right edge, the others sit at equal steps between; all are centred
// vertically. Spacing only enters the width hugContents(true) computes. Sizes in design points.
//
// The widgets are the box's children (the box owns them as their parent); a widget taken out of
// the box by other means is forgotten at the next layout.

#include <vector>

#include "engine/ui/Layout.h"

class MyHBox : public engine::ui::Layout {
public:
    // A new, empty, autoreleased box with absolute positioning.
    static MyHBox* create();

    // Points added after every node by hugContents(true) (callers use 2 and 7).
    int spacing = 0;

    // Adds `widget` (which must have no parent) as a child anchored at its centre, then lays out.
    void addNode(engine::ui::Widget* widget);
    // Places the nodes over the box's current size.
    void updateLayout();
    // Height = the tallest node; width = the sum of (node width + spacing) when `hugWidth`, else
    // unchanged. Then lays out and places the nodes at once.
    void hugContents(bool hugWidth);

    // The nodes, left to right. Borrowed: valid until the box changes.
    const std::vector<engine::ui::Widget*>& getNodes() const;

protected:
    MyHBox();
    ~MyHBox() override;

private:
    void forgetNodesThatLeft() const;

    mutable std::vector<engine::ui::Widget*> nodes_;  // borrowed: each is a child of this box
};
