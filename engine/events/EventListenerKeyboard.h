#pragma once
// A listener for key presses and releases. Every registered keyboard listener hears every key
// (keys are not swallowed), in dispatch order: fixed priorities below 0, scene-graph listeners
// front-most first, then fixed priorities above 0.

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    // An autoreleased listener with no callbacks.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
