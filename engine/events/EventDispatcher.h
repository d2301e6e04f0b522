#pragma once
// Delivers touches and keys to listeners. Order for each event: fixed-priority listeners below 0
// (lowest first), then scene-graph listeners front-most first (the reverse of drawing order in the
// running scene; invisible subtrees and nodes that are not running are skipped), then fixed
// priorities above 0 (lowest first). Ties go to the earlier registration.
//
// Touches: a listener claims a touch by returning true from onTouchBegan; moves, end and cancel
// go only to claimers. A swallowing claimer ends the offer. Hosts inject with dispatchTouch and
// dispatchKey (world points); both may be called from inside a callback: such events are queued
// and delivered when the current one is done.
//
// Adding or removing listeners, and adding or removing nodes, during dispatch is safe: a listener
// added during an event first hears the next one; a removed listener hears nothing more and is
// released after the event. While disabled (during scene transitions) every event is dropped and
// touches in progress are cancelled. Main thread only.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // [SECTION] Registration (the dispatcher retains the listener until it is removed)
    // Ties the listener to `node`'s place in the scene graph. Registering a listener that is
    // already registered logs one line and changes nothing (it never fires twice).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (0 is the scene graph's place); below 0 runs before the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Removing a listener that is not registered does nothing.
    void removeEventListener(EventListener* listener);
    // Removes the listeners tied to `node` (and to its descendants when `recursive`).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    // [SECTION] Injection (hosts and tests; points in world space, design points y up)
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 worldPoint);
    void dispatchKey(KeyCode key, bool pressed);
    // Sends onTouchCancelled to the claimers of every touch in progress and forgets the touches.
    void cancelAllTouches();

    // [SECTION] State
    // A disabled dispatcher drops every event; disabling cancels the touches in progress.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isDispatching() const { return depth_ > 0; }
    // Registered listeners (removed ones waiting for release not counted).
    size_t getListenerCount() const;
    // The number of touches currently down and claimed by someone.
    size_t getActiveTouchCount() const;

private:
    struct ActiveTouch {
        int id = 0;
        bool used = false;
        Vec2 start, last;
        std::vector<EventListenerTouchOneByOne*> claimers;  // borrowed: registered listeners
    };
    struct QueuedEvent {
        bool isKey = false;
        TouchPhase phase = TouchPhase::TouchBegan;
        int touchId = 0;
        Vec2 point;
        KeyCode key = KeyCode::KeyNone;
        bool pressed = false;
    };

    bool registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    void collect(bool touches);
    void collectSceneGraph(Node* node, bool touches);
    void deliverTouch(TouchPhase phase, int touchId, Vec2 worldPoint);
    void deliverKey(KeyCode key, bool pressed);
    // Sends onTouchCancelled to the touch's claimers and frees its slot (inside a dispatch).
    void cancelTouch(ActiveTouch& active);
    void endDispatch();
    void purgeRemoved();
    ActiveTouch* findTouch(int id);

    std::vector<EventListener*> listeners_;                        // owned: retained while held
    std::vector<EventListener*> fixed_;                            // borrowed from listeners_
    std::unordered_map<Node*, std::vector<EventListener*>> byNode_;  // borrowed from listeners_
    std::vector<EventListener*> order_;                            // scratch: one event's candidates
    std::vector<EventListener*> cancelled_;                        // scratch: lent to cancelTouch
    std::vector<EventListener*> removed_;                          // scratch: released after dispatch
    std::vector<ActiveTouch> touches_;
    std::vector<QueuedEvent> queue_;
    unsigned nextArrival_ = 0;
    int depth_ = 0;
    bool fixedNeedSort_ = false;
    bool hasRemoved_ = false;
    bool enabled_ = true;
};

}  // namespace engine
