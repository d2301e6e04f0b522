#pragma once
// An instant action that hides its target and turns it edge-on about the horizontal axis
// (rotation x = -90 degrees), ready to be flipped back into view by a rotation tween.

#include "engine/actions/Action.h"

class HideAndRotate : public engine::ActionInstant {
public:
    // A new, autoreleased action.
    static HideAndRotate* create();
    // Both are new HideAndRotate actions.
    engine::Action* clone() const override;
    engine::Action* reverse() const override;
    void update(float t) override;

protected:
    HideAndRotate() = default;
};
