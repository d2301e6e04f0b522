/*
 * Measures text by laying it out with TextRenderer, using a style built from just the font file
 * and size, and offers this through one shared measurer.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/render/TextRenderer.h"

namespace engine::ui {

namespace {
class LabelMeasurer final : public TextMeasurer {
public:
    float width(const std::string& text, const std::string& fontFile, float fontSize) override {
        TextLayout layout = TextRenderer::getInstance().layout(text, style(fontFile, fontSize));
        // Text laid out on several lines reports the first line's width alone; no lines give 0.
        return layout.lineWidths.empty() ? 0.f : layout.lineWidths.front();
    }
    float lineHeight(const std::string& fontFile, float fontSize) override {
        return TextRenderer::getInstance().layout("X", style(fontFile, fontSize)).lineHeight;
    }

private:
    static TextStyle style(const std::string& fontFile, float fontSize) {
        TextStyle s;
        s.fontFile = fontFile;
        s.fontSize = fontSize;
        return s;
    }
};
}  // namespace

TextMeasurer& TextMeasurer::labels() {
    // Built on the first call and kept until the program exits, so callers must not delete it.
    static LabelMeasurer measurer;
    return measurer;
}

}  // namespace engine::ui
