/*
 * Turns a string and a style first into measured lines, then into pixels. layout() splits, wraps
 * and measures at the rounded point size; render() takes that layout, gets the font again at
 * screen size and blends the lines into one surface for glyphs and one for strokes. Both go
 * through font(), which falls back to the system font. render() needs the layout made from the
 * same text and style, since its cache key holds only the layout's width.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageTexture.h"

namespace engine {

namespace {

constexpr size_t kMaxCachedTexts = 256;
constexpr int kMaxPixelSize = 512;

// Rounds to whole pixels within 1 to 512: 12.4 gives 12, and 0.3 gives 1 instead of 0.
int pixelSizeFor(float points) { return std::clamp(int(std::lround(points)), 1, kMaxPixelSize); }

// Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so loops advance).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// "a\n\nb" yields "a", "" and "b", so blank lines keep their place. Dropping '\r' makes "\r\n"
// count as one break.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

}  // namespace

TextRenderer& TextRenderer::getInstance() {
    static TextRenderer renderer;
    return renderer;
}

TextRenderer::~TextRenderer() { clear(); }

const std::string& TextRenderer::systemFontPath() {
    if (systemFont_.empty() && !systemFontSearched_) {
        systemFontSearched_ = true;
        // Wide coverage first; Open Sans is always installed with the game's packages.
        static const char* const kCandidates[] = {
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
            "/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        };
        std::error_code ec;
        for (const char* path : kCandidates) {
            if (std::filesystem::is_regular_file(path, ec)) {
                systemFont_ = path;
                break;
            }
        }
        if (systemFont_.empty()) log("no system font found; texts in the system font will not show");
    }
    return systemFont_;
}

void TextRenderer::setSystemFontPath(const std::string& path) {
    // The system font is cached under an empty path whatever file it came from, so the old one
    // would still be served without this. Passing an empty `path` allows a new search.
    clear();
    systemFont_ = path;
    systemFontSearched_ = !path.empty();
}

void TextRenderer::clear() {
    // Fonts close before fontBytes_ goes, so none is left open over freed bytes.
    for (auto& [key, f] : fonts_) backend::closeFont(f);
    fonts_.clear();
    widths_.clear();  // keyed by fonts that are closed now
    resolved_.clear();
    fontBytes_.clear();
    texts_.clear();
    textOrder_.clear();
}

std::string TextRenderer::resolveFontFile(const std::string& file) {
    if (file.empty()) return {};
    if (auto it = resolved_.find(file); it != resolved_.end()) return it->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) log("font %s not found; the system font is used instead", file.c_str());
    resolved_[file] = path;
    return path;
}

backend::Font* TextRenderer::font(const std::string& file, int pixelSize, int outline) {
    std::string path = resolveFontFile(file);
    FontKey key{path, pixelSize, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    backend::Font* f = nullptr;
    if (!path.empty()) {
        auto bytes = fontBytes_.find(path);
        if (bytes == fontBytes_.end()) {
            auto data = FileUtils::getInstance().getDataFromFile(path);
            bytes = fontBytes_.emplace(path, data ? std::move(*data) : std::vector<uint8_t>()).first;
        }
        f = backend::openFont(bytes->second.data(), bytes->second.size(), pixelSize, outline);
        if (!f) {
            log("font %s could not be opened (%s); the system font is used instead", file.c_str(), backend::lastError());
            // Later calls with this name now go straight to the system font. The retry cannot
            // loop, because an empty name takes the other branch.
            resolved_[file] = "";
            return font("", pixelSize, outline);
        }
    } else {
        const std::string& system = systemFontPath();
        if (system.empty()) return nullptr;
        f = backend::openFontFile(system, pixelSize, outline);
        if (!f) {
            log("system font %s could not be opened (%s)", system.c_str(), backend::lastError());
            fonts_[key] = nullptr;  // said once; texts in it stay empty
            return nullptr;
        }
    }
    fonts_[key] = f;
    return f;
}

float TextRenderer::lineWidth(backend::Font* f, const std::string& line) {
    if (line.empty()) return 0.f;
    auto key = std::make_pair(static_cast<const backend::Font*>(f), line);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0;
    backend::measureText(f, line.c_str(), &w, nullptr);
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), float(w));
    return float(w);
}

TextLayout TextRenderer::layout(const std::string& text, const TextStyle& style) {
    TextLayout out;
    backend::Font* f = font(style.fontFile, pixelSizeFor(style.fontSize), 0);
    if (!f) return out;
    float scale = float(pixelSizeFor(style.fontSize)) / std::max(style.fontSize, 1e-3f);
    out.lineHeight = style.lineHeight > 0 ? style.lineHeight : float(backend::fontLineSkip(f)) / scale;
    auto width = [&](const std::string& s) { return lineWidth(f, s) / scale; };
    const float limit = style.maxLineWidth;

    if (!text.empty()) {
        for (const std::string& paragraph : splitParagraphs(text)) {
            if (limit <= 0 || width(paragraph) <= limit) {
                out.lines.push_back(paragraph);
                continue;
            }
            // Greedy wrapping: as many words as fit; a word alone too wide breaks by characters.
            std::string line;
            size_t i = 0;
            while (i <= paragraph.size()) {
                size_t space = paragraph.find(' ', i);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(i, space - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With breakWithoutSpace off, an overwide word is taken whole on an empty line and
                // sticks out past the limit.
                if (width(candidate) <= limit || (line.empty() && !style.breakWithoutSpace)) {
                    line = candidate;
                } else if (!line.empty() && width(word) <= limit) {
                    out.lines.push_back(line);
                    line = word;
                } else {
                    // With breaking on, the long word starts in the room left on the current line.
                    // With it off, that line is finished and the loop below copies the word whole.
                    if (!line.empty() && style.breakWithoutSpace) line += " ";
                    else if (!line.empty()) { out.lines.push_back(line); line.clear(); }
                    for (size_t c = 0; c < word.size();) {
                        // Moves whole sequences so no character is split; the min stops a
                        // truncated one at the word's end.
                        size_t n = std::min(utf8Length(static_cast<unsigned char>(word[c])), word.size() - c);
                        std::string next = line + word.substr(c, n);
                        if (!line.empty() && width(next) > limit && style.breakWithoutSpace) {
                            out.lines.push_back(line);
                            line = word.substr(c, n);
                        } else {
                            line = next;
                        }
                        c += n;
                    }
                }
                i = space + 1;
            }
            out.lines.push_back(line);
        }
    }

    float widest = 0.f;
    for (const std::string& line : out.lines) {
        float w = width(line);
        out.lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    float box = style.boxWidth > 0 ? style.boxWidth : widest;
    // The stroke adds to both sides: a 100 point box with three 20 point lines and a 2 point
    // outline measures 104 by 64.
    float stroke = std::max(0.f, style.outline);
    if (out.lines.empty()) out.size = Size();
    else out.size = Size(box + 2 * stroke, float(out.lines.size()) * out.lineHeight + 2 * stroke);
    return out;
}

RenderedText TextRenderer::render(const std::string& text, const TextStyle& style, const TextLayout& layout,
                                  float scale) {
    if (layout.lines.empty() || layout.size.width <= 0 || layout.size.height <= 0 || scale <= 0) return {};
    char head[160];
    std::snprintf(head, sizeof head, "%g|%g|%g|%g|%g|%d|%d|%g|%g|", style.fontSize, style.outline, style.maxLineWidth,
                  style.lineHeight, style.boxWidth, int(style.hAlign), int(style.breakWithoutSpace), scale,
                  layout.size.width);
    std::string key = style.fontFile + "|" + head + text;
    // A hit does not move the key in textOrder_, so eviction goes by when a text was rendered, not
    // by when it was last used.
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;

    const int px = pixelSizeFor(style.fontSize * scale);
    // A requested outline never rounds away: 0.3 points at scale 1 still gives a 1 pixel stroke.
    const int stroke = style.outline > 0 ? std::max(1, int(std::lround(style.outline * scale))) : 0;
    backend::Font* fill = font(style.fontFile, px, 0);
    backend::Font* edge = stroke ? font(style.fontFile, px, stroke) : nullptr;
    if (!fill) return {};

    const int w = std::max(1, int(std::ceil(layout.size.width * scale)));
    const int h = std::max(1, int(std::ceil(layout.size.height * scale)));
    backend::Surface* fillSurface = backend::createSurface(w, h);
    backend::Surface* edgeSurface = edge ? backend::createSurface(w, h) : nullptr;
    if (!fillSurface) return {};

    const float lineBox = layout.lineHeight * scale;
    const int glyphHeight = backend::fontHeight(fill);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (line.empty()) continue;
        backend::Surface* glyphs = backend::renderText(fill, line.c_str());
        if (!glyphs) continue;
        int lw = backend::surfaceWidth(glyphs);
        // In a surface 104 pixels wide with a stroke of 2, a 60 pixel line starts at 2 when left
        // aligned, 22 when centred and 42 when right aligned.
        int x = stroke;
        if (style.hAlign == TextHAlignment::HAlignCenter) x = (w - lw) / 2;
        else if (style.hAlign == TextHAlignment::HAlignRight) x = w - stroke - lw;
        // Centres the glyphs in their line box: with 30 pixel boxes and 24 pixel glyphs, the
        // second line starts at 30 + 3 = 33, plus the stroke.
        int y = stroke + int(std::lround(float(i) * lineBox + (lineBox - float(glyphHeight)) * 0.5f));
        backend::blendSurface(glyphs, fillSurface, x, y);
        backend::destroySurface(glyphs);
        if (edge) {
            if (backend::Surface* strokes = backend::renderText(edge, line.c_str())) {
                backend::blendSurface(strokes, edgeSurface, x - stroke, y - stroke);
                backend::destroySurface(strokes);
            }
        }
    }

    RenderedText out;
    out.fill = ImageTexture::createWithSurface(fillSurface);
    out.outline = ImageTexture::createWithSurface(edgeSurface);
    out.scale = scale;

    // The purge starts at 256 texts and stops at 127, so it does not run again on the next render.
    // Held texts are passed over, so the cache can stay above these numbers.
    if (texts_.size() >= kMaxCachedTexts) {
        // Forget the oldest texts that no label holds any more.
        for (auto it = textOrder_.begin(); it != textOrder_.end() && texts_.size() >= kMaxCachedTexts / 2;) {
            auto found = texts_.find(*it);
            const RenderedText& r = found->second;
            // One reference is the cache's own, and a texture still in the autorelease pool has
            // one more; only a count above that means someone else holds it.
            auto held = [](const RefPtr<Texture>& t) {
                return t && t->referenceCount() > (AutoreleasePool::current().contains(t.get()) ? 2u : 1u);
            };
            if (!held(r.fill) && !held(r.outline)) {
                texts_.erase(found);
                it = textOrder_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Only a cache miss gets here, so each key enters the list once, and the purge can count on
    // finding every listed key in texts_.
    texts_[key] = out;
    textOrder_.push_back(key);
    return out;
}

}  // namespace engine
