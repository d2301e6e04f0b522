#pragma once
// The title's logo animation as a pure function of time. Three sets of four tiles share the same
// four places: the plain coloured tiles, the first word (MATH) and the second word (TILE). One
// cycle lasts 9 s and repeats for ever:
//   0   - 2    plain tiles flat                 4.5 - 5    second word flips in
//   2   - 2.5  plain tiles flip out             5   - 6    second word flat
//   2.5 - 3    first word flips in              6   - 6.5  second word flips out
//   3   - 4    first word flat                  6.5 - 7    plain tiles flip back in
//   4   - 4.5  first word flips out             7   - 9    plain tiles flat
// To flip in is to show a tile edge-on (rotation about the horizontal axis -90 degrees) and turn
// it to flat (0) in 0.5 s; to flip out is to turn it from flat to edge-on (90) in 0.5 s and then
// hide it, ready at -90. A set is shown only once the one before it has gone, so two sets are
// never flat together.

#include <array>

enum TitleLogoSet : int { TitleLogoPlain = 0, TitleLogoFirstWord = 1, TitleLogoSecondWord = 2 };

struct TitleLogoTile {
    bool visible = false;
    float rotationX = -90.f;  // degrees about the horizontal axis; 0 is flat, +-90 edge-on

    bool isFlat() const { return visible && rotationX == 0.f; }
};

class TitleScreenLogo {
public:
    static constexpr float kCycleSeconds = 9.f;
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr int kSets = 3;

    // How each set stands `seconds` after the animation started (negative times read as 0).
    static std::array<TitleLogoTile, kSets> at(double seconds);
};
