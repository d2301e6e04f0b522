#pragma once
// How the design area is fitted to the frame.
// - NoBorder scales the design area uniformly until it covers the whole frame, cropping the
//   longer side equally on both ends: the visible area is then a centred part of the design area
//   (getVisibleOrigin/getVisibleSize). Phones, whose frame never changes, use it.
// - ShowAll scales it uniformly until it fits inside the frame, centred: the whole design area is
//   always visible, and the bars beside it show the clear colour (nothing is drawn outside the
//   design area). A desktop window, which the player may give any size, uses it.

namespace engine {

enum class ResolutionPolicy : unsigned char {
    NoBorder,
    ShowAll,
};

}  // namespace engine
