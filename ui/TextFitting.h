#pragma once
// Measuring a text widget's text as it wraps at the widget's width, in design points: the size it
// needs, and its line count and line height (the goals overlay strikes completed goals through
// line by line with them). A widget without a font file uses the system font, which breaks lines
// only at spaces here.

#include <array>

#include "engine/base/Types.h"

namespace engine::ui {
class Text;
}

// (the widget's width, the height its text needs wrapped to that width).
engine::Size sizeThatFits(const engine::ui::Text* textWidget);
// {number of lines wrapped to the widget's width, height of one line}; {0, 0} for no text.
std::array<float, 2> yOriginOfMiddleLineInText(const engine::ui::Text* textWidget);
