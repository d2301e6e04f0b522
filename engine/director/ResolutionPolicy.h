#pragma once
// How the design area is fitted to the frame. NoBorder scales the design area uniformly until it
// covers the whole frame, cropping the longer side equally on both ends: the visible area is then
// a centred part of the design area (getVisibleOrigin/getVisibleSize).

namespace engine {

enum class ResolutionPolicy : unsigned char {
    NoBorder,
};

}  // namespace engine
