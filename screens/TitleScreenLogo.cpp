#include "screens/TitleScreenLogo.h"

#include <cmath>

namespace {

// The moments of one cycle, in seconds.
constexpr float kPlainOut = 2.f;
constexpr float kFirstIn = 2.5f;
constexpr float kFirstOut = 4.f;
constexpr float kSecondIn = 4.5f;
constexpr float kSecondOut = 6.f;
constexpr float kPlainIn = 6.5f;

constexpr TitleLogoTile kHidden{false, -90.f};
constexpr TitleLogoTile kFlat{true, 0.f};

// A set that flips in at `in` (edge-on to flat) and out at `out` (flat to edge-on, then hidden).
TitleLogoTile flipping(float t, float in, float out) {
    const float flip = TitleScreenLogo::kFlipSeconds;
    if (t < in) return kHidden;
    if (t < in + flip) return {true, -90.f + 90.f * (t - in) / flip};
    if (t < out) return kFlat;
    if (t < out + flip) return {true, 90.f * (t - out) / flip};
    return kHidden;
}

}  // namespace

std::array<TitleLogoTile, TitleScreenLogo::kSets> TitleScreenLogo::at(double seconds) {
    const float t = seconds > 0 ? static_cast<float>(std::fmod(seconds, static_cast<double>(kCycleSeconds))) : 0.f;
    std::array<TitleLogoTile, kSets> sets;
    // The plain tiles start the cycle already flat (as if flipped in before it began), and the
    // flip in that ends the cycle lasts until the next one starts.
    sets[TitleLogoPlain] = t < kPlainIn ? flipping(t, -kFlipSeconds, kPlainOut)
                                        : flipping(t, kPlainIn, kCycleSeconds + kFlipSeconds);
    sets[TitleLogoFirstWord] = flipping(t, kFirstIn, kFirstOut);
    sets[TitleLogoSecondWord] = flipping(t, kSecondIn, kSecondOut);
    return sets;
}
