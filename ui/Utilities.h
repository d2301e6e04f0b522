#pragma once
// `Utilities`, the one helper class every screen calls: the media helpers (sound, music, fonts,
// resource names, time; core/MediaUtilities.h) and the UI helpers (dialog panel, buttons,
// spacers, opacity, modal layers; ui/UiUtilities.h) under one name. Each half lives in the layer
// it belongs to; this header joins them for the layers above the toolkit. Static functions only.

#include "core/MediaUtilities.h"
#include "ui/UiUtilities.h"

class Utilities : public MediaUtilities, public UiUtilities {
public:
    Utilities() = delete;
};
