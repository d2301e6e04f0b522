#pragma once
// The colours of the high-contrast look, in one place so the contrast they promise can be checked:
// digits stand at least 7:1 against what they are drawn on (contrast ratio of relative luminances,
// sRGB, as accessibility guidelines define them).

#include <algorithm>
#include <cmath>

#include "engine/base/Types.h"

namespace HighContrastPalette {

inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
// The face of a block: dark enough for its white dot and frame, apart from a number's black.
inline constexpr engine::Color4B kBlock{64, 64, 64, 255};
// A gold tile's notch and a block the chain would remove.
inline constexpr engine::Color4B kGold{255, 204, 0, 255};

// Relative luminance of `c`, 0 (black) to 1 (white); alpha is not read.
inline double luminance(engine::Color4B c) {
    auto linear = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white), in either order.
inline double contrastRatio(engine::Color4B a, engine::Color4B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black or white, whichever stands out more on `background`.
inline engine::Color4B inkOn(engine::Color4B background) {
    return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

}  // namespace HighContrastPalette
