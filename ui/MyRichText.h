#pragma once
// A rich text that can fit its height to its text wrapped at its current width. Give it a custom
// size first (ignoreContentAdaptWithSize(false) and a width) so its lines wrap.

#include <vector>

#include "engine/ui/RichText.h"

class MyRichText : public engine::ui::RichText {
public:
    // A new, autoreleased rich text.
    static MyRichText* create();

    // Lays the text out at the current width and takes the height of the lines, keeping the width.
    void hugContents();
    // The nodes that draw the elements after the last layout (one per text run on a line, or
    // picture), in the widget's space: the credits hit-test their links with these. Borrowed:
    // valid until the next layout.
    virtual const std::vector<engine::Node*>& getRichTextNodes() const;

protected:
    MyRichText() = default;
    ~MyRichText() override = default;
};
