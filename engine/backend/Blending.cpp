// Blend pairs on SDL: the exact SDL mode where one exists, else a mode composed from the pair
// where the renderer takes one (GL, GLES), else the nearest SDL mode.

#include "engine/backend/Handles.h"

#include <optional>

namespace engine::backend {

namespace {

// GL's numbers for the factors.
constexpr uint16_t kZero = 0, kOne = 1, kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301, kSrcAlpha = 0x0302,
                   kOneMinusSrcAlpha = 0x0303, kDstAlpha = 0x0304, kOneMinusDstAlpha = 0x0305, kDstColor = 0x0306,
                   kOneMinusDstColor = 0x0307;

std::optional<SDL_BlendFactor> sdlFactor(uint16_t factor) {
    switch (factor) {
        case kZero: return SDL_BLENDFACTOR_ZERO;
        case kOne: return SDL_BLENDFACTOR_ONE;
        case kSrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case kOneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case kSrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case kOneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case kDstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case kOneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case kDstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case kOneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default: return std::nullopt;
    }
}

SDL_BlendMode toSdl(BuiltinBlend mode) {
    switch (mode) {
        case BuiltinBlend::BlendAdditive: return SDL_BLENDMODE_ADD;
        case BuiltinBlend::BlendNone: return SDL_BLENDMODE_NONE;
        case BuiltinBlend::BlendModulate: return SDL_BLENDMODE_MOD;
        case BuiltinBlend::BlendMultiply: return SDL_BLENDMODE_MUL;
        case BuiltinBlend::BlendAlpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The pair as a composed SDL mode over the straight colours SDL draws. A premultiplied colour
// is c x a: the factor ONE on it is SRC_ALPHA on c, and ZERO stays ZERO; a destination factor
// that reads the source colour would see c x a, which no factor on c gives.
std::optional<SDL_BlendMode> composed(const Blend& blend) {
    uint16_t colourSource = blend.source;
    if (blend.premultiplied) {
        if (blend.source == kOne) colourSource = kSrcAlpha;
        else if (blend.source != kZero) return std::nullopt;
        if (blend.destination == kSrcColor || blend.destination == kOneMinusSrcColor) return std::nullopt;
    }
    auto cs = sdlFactor(colourSource), d = sdlFactor(blend.destination), as = sdlFactor(blend.source);
    if (!cs || !d || !as) return std::nullopt;
    return SDL_ComposeCustomBlendMode(*cs, *d, SDL_BLENDOPERATION_ADD, *as, *d, SDL_BLENDOPERATION_ADD);
}

// Whether the canvas's renderer takes composed modes at all (asked once per canvas).
bool takesComposedModes(Canvas* canvas) {
    if (canvas->takesComposedModes < 0) {
        const SDL_BlendMode probe =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        canvas->takesComposedModes = SDL_SetRenderDrawBlendMode(canvas->renderer, probe) == 0 ? 1 : 0;
        SDL_SetRenderDrawBlendMode(canvas->renderer, SDL_BLENDMODE_BLEND);
    }
    return canvas->takesComposedModes == 1;
}

}  // namespace

BlendFallback builtinBlendFor(const Blend& b) {
    struct Row { uint16_t source, destination; bool premultiplied; BuiltinBlend mode; };
    // Each row gives the same colours as its pair (SDL's modes on straight colours).
    static constexpr Row kExact[] = {
        {kSrcAlpha, kOneMinusSrcAlpha, false, BuiltinBlend::BlendAlpha},  // c a + d (1 - a)
        {kOne, kOneMinusSrcAlpha, true, BuiltinBlend::BlendAlpha},        // (c a) + d (1 - a)
        {kSrcAlpha, kOne, false, BuiltinBlend::BlendAdditive},            // c a + d
        {kOne, kOne, true, BuiltinBlend::BlendAdditive},                  // (c a) + d
        {kOne, kZero, false, BuiltinBlend::BlendNone},                    // c
        {kDstColor, kZero, false, BuiltinBlend::BlendModulate},           // c d
        {kZero, kSrcColor, false, BuiltinBlend::BlendModulate},           // d c
        {kDstColor, kOneMinusSrcAlpha, false, BuiltinBlend::BlendMultiply},  // c d + d (1 - a)
    };
    for (const Row& r : kExact) {
        if (r.source == b.source && r.destination == b.destination && r.premultiplied == b.premultiplied) {
            return {r.mode, true};
        }
    }
    // The nearest look: light added, a plain copy, a darkening, or source-over.
    if (b.destination == kOne) return {BuiltinBlend::BlendAdditive, false};
    if (b.destination == kZero) return {b.source == kDstColor ? BuiltinBlend::BlendModulate : BuiltinBlend::BlendNone, false};
    if (b.destination == kSrcColor) return {BuiltinBlend::BlendModulate, false};
    if (b.destination == kOneMinusSrcAlpha && b.source == kDstColor) return {BuiltinBlend::BlendMultiply, false};
    return {BuiltinBlend::BlendAlpha, false};
}

bool canvasBlendsExactly(Canvas* canvas, const Blend& blend) {
    if (builtinBlendFor(blend).exact) return true;
    return canvas && composed(blend) && takesComposedModes(canvas);
}

std::string canvasDriverName(const Canvas* canvas) {
    SDL_RendererInfo info{};
    if (!canvas || SDL_GetRendererInfo(canvas->renderer, &info) != 0 || !info.name) return "";
    return info.name;
}

namespace detail {

SDL_BlendMode sdlBlendFor(Canvas* canvas, const Blend& blend) {
    const BlendFallback builtin = builtinBlendFor(blend);
    if (builtin.exact) return toSdl(builtin.mode);
    if (auto mode = composed(blend); mode && takesComposedModes(canvas)) return *mode;
    return toSdl(builtin.mode);
}

SDL_BlendMode sdlBlendFor(const Blend& blend) { return toSdl(builtinBlendFor(blend).mode); }

}  // namespace detail

}  // namespace engine::backend
