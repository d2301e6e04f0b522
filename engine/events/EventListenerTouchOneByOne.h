#pragma once
// A listener that takes touches one at a time. onTouchBegan decides: return true to claim the
// touch, and only claimed touches bring onTouchMoved/Ended/Cancelled. A claiming listener that
// swallows stops the touch from reaching the listeners after it. A listener without
// onTouchBegan claims nothing. The Touch is valid only during each call.

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    // An autoreleased listener with no callbacks that does not swallow.
    static EventListenerTouchOneByOne* create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // When on, a touch this listener claims is offered to no listener after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

}  // namespace engine
