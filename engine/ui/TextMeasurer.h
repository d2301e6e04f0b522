#pragma once
// How wide a run of text is and how tall its line, in design points: the seam rich text breaks
// lines with. The default measures exactly as Label lays text out (same fonts, no outline);
// tests give their own to make line breaking independent of font files.

#include <string>

namespace engine::ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of `text` (UTF-8) on one line.
    virtual float width(const std::string& text, const std::string& fontFile, float fontSize) = 0;
    // Distance from one line's top to the next.
    virtual float lineHeight(const std::string& fontFile, float fontSize) = 0;

    // The measurer that matches Label (process-wide, main thread only).
    static TextMeasurer& labels();
};

}  // namespace engine::ui
