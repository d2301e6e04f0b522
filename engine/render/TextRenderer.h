#pragma once
// Lays out and rasterises text for labels. Layout is measured at one pixel per point, so line
// breaks and sizes are the same whatever the screen; rasterising happens at the screen's pixels
// per point for sharp glyphs, into white textures that the label tints (glyphs and outline
// separately, so colour and opacity changes never re-render). Rendered texts are cached by
// content and style. Fonts are files read through FileUtils; an empty name, or a file that
// cannot be read, uses the system font (a missing file is logged once). Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <tuple>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

namespace backend { struct Font; }

enum class TextHAlignment : uint8_t { HAlignLeft, HAlignCenter, HAlignRight };
enum class TextVAlignment : uint8_t { VAlignTop, VAlignCenter, VAlignBottom };

struct TextStyle {
    std::string fontFile;       // "" for the system font
    float fontSize = 12.f;      // points (em size)
    float outline = 0.f;        // stroke width in points around each glyph; 0 for none
    float maxLineWidth = 0.f;   // points; 0 breaks lines only at '\n'
    float lineHeight = 0.f;     // points from one line's top to the next; 0 for the font's own
    bool breakWithoutSpace = true;  // a word wider than the line may break between characters
    TextHAlignment hAlign = TextHAlignment::HAlignLeft;
    float boxWidth = 0.f;       // points lines align within; 0 for the widest line
    bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;  // points, without outline
    float lineHeight = 0.f;         // points
    Size size;                      // the whole block with its outline, points
};

struct RenderedText {
    RefPtr<Texture> fill;     // white glyphs on transparent; null when there is nothing to draw
    RefPtr<Texture> outline;  // white strokes, same size as `fill`; null without an outline
    float scale = 0.f;        // pixels per point it was rasterised at
};

class TextRenderer {
public:
    static TextRenderer& getInstance();
    ~TextRenderer();

    // Breaks `text` (UTF-8) into lines and measures it.
    TextLayout layout(const std::string& text, const TextStyle& style);
    // The textures of a laid-out text at `scale` pixels per point (cached).
    RenderedText render(const std::string& text, const TextStyle& style, const TextLayout& layout, float scale);

    // The font file used for an empty font name (absolute path). Found at first use among the
    // fonts Debian installs; a host or test may set another.
    const std::string& systemFontPath();
    void setSystemFontPath(const std::string& path);
    // Closes every font and drops every cached text.
    void clear();
    size_t cachedTextCount() const { return texts_.size(); }

private:
    backend::Font* font(const std::string& file, int pixelSize, int outline);
    std::string resolveFontFile(const std::string& file);
    float lineWidth(backend::Font* f, const std::string& line);

    struct FontKey {
        std::string path;
        int pixelSize;
        int outline;
        bool operator<(const FontKey& o) const {
            return std::tie(path, pixelSize, outline) < std::tie(o.path, o.pixelSize, o.outline);
        }
    };
    std::map<FontKey, backend::Font*> fonts_;           // owned
    std::map<std::string, std::string> resolved_;        // font name -> file path ("" = system)
    std::map<std::string, std::vector<uint8_t>> fontBytes_;  // file path -> its bytes, read once
    std::string systemFont_;
    bool systemFontSearched_ = false;  // so a machine without one logs it once

    std::unordered_map<std::string, RenderedText> texts_;
    // Measured line widths by font and text: the same score pop-ups and labels are laid out again
    // at every turn. Dropped whole when it grows past kMaxWidths, so it stays small on a long run.
    static constexpr size_t kMaxWidths = 4096;
    std::map<std::pair<const backend::Font*, std::string>, float> widths_;
    std::list<std::string> textOrder_;  // oldest first, for eviction
};

}  // namespace engine
