#pragma once
// A rectangle outline that shows where the keyboard's focus is: four flat bars drawn just outside
// a rectangle, in a colour that stands out on light and dark screens alike (an orange outline
// with a dark rim).

#include "engine/scene/Node.h"

namespace engine {

class LayerColor;

class FocusRing : public Node {
public:
    // An autoreleased, empty ring; setRect places it.
    static FocusRing* create();

    // Surrounds `rect` (in the parent's space) with the ring.
    void setRect(const Rect& rect);
    const Rect& getRect() const { return rect_; }

private:
    FocusRing() = default;
    bool initBars();

    Rect rect_;
    LayerColor* bars_[8] = {};  // four dark rims, then four bright bars; owned as children
};

}  // namespace engine
