// Fonts: TrueType faces at one pixel size, their measures and their rendered lines.
#include "engine/backend/Handles.h"

namespace engine::backend {

using detail::adopt;
using detail::fail;

namespace {

// Takes over `f`: on failure it records the reason and deletes it, so both openers can return the
// result directly.
Font* finishFont(Font* f, int outline, const char* what) {
    if (!f->font) { fail(what); delete f; return nullptr; }
    if (outline > 0) TTF_SetFontOutline(f->font, outline);
    TTF_SetFontHinting(f->font, TTF_HINTING_LIGHT);
    return f;
}

}  // namespace

Font* openFont(const uint8_t* bytes, size_t size, int pixelSize, int outline) {
    if (!initialise()) return nullptr;
    // SDL takes the length as an int, hence the upper limit.
    if (!bytes || size == 0 || size > size_t(INT32_MAX) || pixelSize <= 0) { detail::setError("no font data"); return nullptr; }
    auto* f = new Font;
    // The copy lets the caller release its buffer at once. It must be made before the stream,
    // which points into it.
    f->bytes.assign(bytes, bytes + size);
    SDL_RWops* rw = SDL_RWFromConstMem(f->bytes.data(), int(f->bytes.size()));
    f->font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    return finishFont(f, outline, "TTF_OpenFont");
}

Font* openFontFile(const std::string& path, int pixelSize, int outline) {
    if (!initialise()) return nullptr;
    if (pixelSize <= 0) { detail::setError("bad font size"); return nullptr; }
    auto* f = new Font;
    f->font = TTF_OpenFont(path.c_str(), pixelSize);
    return finishFont(f, outline, "TTF_OpenFont");
}

void closeFont(Font* font) {
    if (!font) return;
    // The face is closed before `delete` frees the bytes it reads from.
    if (TTF_WasInit()) TTF_CloseFont(font->font);  // after shutdown FreeType has freed it already
    delete font;
}

int fontLineSkip(const Font* font) { return font ? TTF_FontLineSkip(font->font) : 0; }
int fontHeight(const Font* font) { return font ? TTF_FontHeight(font->font) : 0; }

// On failure both sizes are set to 0, so a caller that ignores the result still gets defined
// values. Either pointer may be null.
bool measureText(Font* font, const char* utf8, int* width, int* height) {
    int w = 0, h = 0;
    bool ok = font && TTF_SizeUTF8(font->font, utf8, &w, &h) == 0;
    if (!ok) fail("TTF_SizeUTF8");
    if (width) *width = ok ? w : 0;
    if (height) *height = ok ? h : 0;
    return ok;
}

Surface* renderText(Font* font, const char* utf8) {
    if (!font || !utf8 || !*utf8) { detail::setError("no text"); return nullptr; }
    // Rendered in white so that the vertex colour, multiplied in when drawing, decides the final
    // colour.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font->font, utf8, SDL_Color{255, 255, 255, 255});
    return adopt(raw, "TTF_RenderUTF8_Blended");
}

}  // namespace engine::backend
