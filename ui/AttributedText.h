#pragma once
// One paragraph of a dialog panel (Utilities::layoutBox): an already translated text with its
// font, size, line alignment, colour and the tag its text widget gets, so an owner can find and
// update it later. A plain value, copied freely.

#include <string>

#include "engine/base/Types.h"
#include "engine/render/TextRenderer.h"

struct AttributedText {
    std::string text;                 // shown as it stands (translate it first)
    std::string fontName;             // a TrueType file; "" for the system font
    float fontSize = 12.f;            // points; the text widget takes its whole part
    engine::TextHAlignment horizontalAlignment = engine::TextHAlignment::HAlignCenter;
    engine::Color4B color{255, 255, 255, 255};  // straight alpha
    int tag = 0;
};
