/*
 * Delivers touches and keys to registered listeners. listeners_ holds one retain for each
 * registration, while byNode_ and fixed_ only point at the same objects; collect() builds the
 * candidate order in order_ from both. A touch that begins is offered down that order, and its
 * later phases go only to the listeners that claimed it. While depth_ is above zero, new events
 * are queued and removed listeners are kept alive, so a callback can change registrations during
 * delivery; endDispatch() drains the queue and then releases them.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() {
    listeners_.reserve(32);
    order_.reserve(32);
    removed_.reserve(8);
    touches_.reserve(4);
    queue_.reserve(8);
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// [SECTION] Registration

bool EventDispatcher::registerListener(EventListener* listener) {
    assert(listener && "adding a null listener: check the factory that made it");
    if (!listener) return false;
    if (listener->registered_) {
        log("EventDispatcher: listener %p is already registered; the second registration is ignored",
            static_cast<void*>(listener));
        return false;
    }
    listener->retain();
    // This flag makes one listener belong to either a node or a fixed priority, not both, and
    // available() reads it to skip listeners removed during a dispatch.
    listener->registered_ = true;
    listener->arrival_ = nextArrival_++;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(node && "scene-graph listeners need a node; use addEventListenerWithFixedPriority otherwise");
    if (!node || !registerListener(listener)) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // Lets collectSceneGraph() skip the map lookup for nodes that never had a listener.
    // unregister() leaves it set, so a true flag does not promise an entry in byNode_.
    node->hasListeners_ = true;
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(priority != 0 && "fixed priority 0 is the scene graph's place; use a value below or above 0");
    if (priority == 0 || !registerListener(listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    fixed_.push_back(listener);
    // Sorting waits for the next collect(), so adding many listeners in a row costs one sort.
    fixedNeedSort_ = true;
}

// Takes effect at once for delivery: the listener leaves its index and the claimers of each touch.
// The object itself stays in listeners_, still retained, until purgeRemoved() runs, because order_
// may point at it or its callback may be executing.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) return;
    listener->registered_ = false;
    if (Node* node = listener->node_) {
        auto it = byNode_.find(node);
        if (it != byNode_.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) byNode_.erase(it);
        }
    } else {
        std::erase(fixed_, listener);
    }
    listener->node_ = nullptr;
    // Any kind of listener may be removed here; only touch listeners can be claimers, so compare
    // as the base type rather than casting a keyboard listener to a touch one.
    for (ActiveTouch& touch : touches_)
        std::erase_if(touch.claimers, [listener](const EventListenerTouchOneByOne* claimer) {
            return static_cast<const EventListener*>(claimer) == listener;
        });
    hasRemoved_ = true;
    if (depth_ == 0) purgeRemoved();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
        // unregister() edits the node's list: work from a copy of the (short) list.
        std::vector<EventListener*> list = it->second;
        for (EventListener* listener : list) unregister(listener);
    }
    node->hasListeners_ = false;
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    // A copy is needed because unregister() compacts listeners_ straight away when no dispatch is
    // running.
    std::vector<EventListener*> all = listeners_;
    for (EventListener* listener : all) unregister(listener);
    touches_.clear();
    queue_.clear();
}

void EventDispatcher::purgeRemoved() {
    // Releasing during a dispatch could destroy a listener that is still in the order being
    // walked.
    if (!hasRemoved_ || depth_ > 0) return;
    hasRemoved_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        // Survivors move down without changing their order, and the removed ones are set aside so
        // that no release happens while the list is half compacted.
        if (listeners_[i]->registered_) listeners_[kept++] = listeners_[i];
        else removed_.push_back(listeners_[i]);
    }
    listeners_.resize(kept);
    // A release may destroy a node (captured by a callback) that removes its own listeners:
    // that lands back here with the lists already consistent.
    std::vector<EventListener*> batch;
    batch.swap(removed_);
    for (EventListener* listener : batch) listener->release();
    batch.clear();
    // The swap above left removed_ without its buffer. Give it back to avoid a new allocation next
    // time, unless a nested purge has left a buffer at least as large.
    if (removed_.capacity() < batch.capacity()) removed_.swap(batch);
}

size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    // Removed listeners can remain in the list until the dispatch ends, so they are left out of
    // the count.
    for (const EventListener* listener : listeners_) n += listener->registered_ ? 1 : 0;
    return n;
}

size_t EventDispatcher::getActiveTouchCount() const {
    size_t n = 0;
    for (const ActiveTouch& touch : touches_) n += touch.used ? 1 : 0;
    return n;
}

// [SECTION] Dispatch order

void EventDispatcher::collectSceneGraph(Node* node, bool touches) {
    // A hidden node hides its whole subtree from touches, but keyboard listeners below it still
    // hear keys.
    if (touches && !node->isVisible()) return;
    // Front-most first: the reverse of drawing order (children z >= 0 from the top, the node,
    // then children z < 0 from the top).
    const std::vector<Node*>& children = node->getChildren();
    size_t i = children.size();
    // Relies on the children being sorted by ascending z. With children at -1, 0 and 2 the order
    // is 2, 0, the node itself, then -1.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) collectSceneGraph(children[i - 1], touches);
    if (node->hasListeners_) {
        auto it = byNode_.find(node);
        if (it != byNode_.end()) {
            EventListener::Type wanted = touches ? EventListener::Type::TouchOneByOne : EventListener::Type::Keyboard;
            for (EventListener* listener : it->second)
                if (listener->type_ == wanted) order_.push_back(listener);
        }
    }
    for (; i > 0; --i) collectSceneGraph(children[i - 1], touches);
}

// Builds the order in three parts: negative fixed priorities, the running scene, then positive
// ones. Fixed listeners at 5, -1 and -10 are heard as -10, -1, the scene graph, 5. order_ is
// shared, so this may run only when nobody is walking it.
void EventDispatcher::collect(bool touches) {
    order_.clear();
    if (fixedNeedSort_) {
        std::sort(fixed_.begin(), fixed_.end(), [](const EventListener* a, const EventListener* b) {
            if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
            // std::sort does not keep equal elements in place, so arrival decides between equal
            // priorities.
            return a->arrival_ < b->arrival_;
        });
        fixedNeedSort_ = false;
    }
    EventListener::Type wanted = touches ? EventListener::Type::TouchOneByOne : EventListener::Type::Keyboard;
    size_t i = 0;
    for (; i < fixed_.size() && fixed_[i]->fixedPriority_ < 0; ++i)
        if (fixed_[i]->type_ == wanted) order_.push_back(fixed_[i]);
    if (Scene* scene = Director::getInstance().getRunningScene()) collectSceneGraph(scene, touches);
    for (; i < fixed_.size(); ++i)
        if (fixed_[i]->type_ == wanted) order_.push_back(fixed_[i]);
}

namespace {
// A listener may hear an event when it is still registered, enabled and, for scene-graph
// listeners, its node is in the running scene.
bool available(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled()) return false;
    const Node* node = listener->getAssociatedNode();
    return !node || node->isRunning();
}
}  // namespace

// [SECTION] Delivery

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (ActiveTouch& touch : touches_)
        if (touch.used && touch.id == id) return &touch;
    return nullptr;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 worldPoint) {
    // Sent from inside a callback: delivering now would overwrite the order_ that the outer
    // delivery is walking, so the event waits for endDispatch().
    if (depth_ > 0) {
        QueuedEvent event;
        event.phase = phase;
        event.touchId = touchId;
        event.point = worldPoint;
        queue_.push_back(event);
        return;
    }
    ++depth_;
    deliverTouch(phase, touchId, worldPoint);
    endDispatch();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (depth_ > 0) {
        QueuedEvent event;
        event.isKey = true;
        event.key = key;
        event.pressed = pressed;
        queue_.push_back(event);
        return;
    }
    ++depth_;
    deliverKey(key, pressed);
    endDispatch();
}

void EventDispatcher::endDispatch() {
    // Deliver what callbacks injected, in order, still inside this dispatch.
    for (size_t i = 0; i < queue_.size(); ++i) {
        QueuedEvent event = queue_[i];
        if (event.isKey) deliverKey(event.key, event.pressed);
        else deliverTouch(event.phase, event.touchId, event.point);
    }
    queue_.clear();
    // Lowered before the purge, which does nothing while depth_ is above zero.
    --depth_;
    purgeRemoved();
}

void EventDispatcher::deliverTouch(TouchPhase phase, int touchId, Vec2 point) {
    if (!enabled_) return;
    if (phase == TouchPhase::TouchBegan) {
        // The host lost the end of this finger: close it before starting again.
        if (ActiveTouch* stale = findTouch(touchId)) cancelTouch(*stale);
        ActiveTouch* slot = nullptr;
        for (ActiveTouch& t : touches_)
            if (!t.used) { slot = &t; break; }
        // Slots are reused, so the list grows only when more fingers are down at once than before.
        if (!slot) slot = &touches_.emplace_back();
        slot->used = true;
        slot->id = touchId;
        slot->start = slot->last = point;
        slot->claimers.clear();
        size_t index = size_t(slot - touches_.data());
        Touch touch(touchId, point, point, point);
        collect(true);
        for (size_t i = 0; i < order_.size(); ++i) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(order_[i]);
            if (!available(l) || !l->onTouchBegan) continue;
            bool claimed = l->onTouchBegan(touch);
            // The callback may have injected or removed things; the slot is found again by index.
            ActiveTouch& active = touches_[index];
            // The callback may have ended this touch, for example through setEnabled(false), or
            // removed its own listener; a claim made then is not recorded.
            if (claimed && l->isRegistered() && active.used && active.id == touchId) {
                active.claimers.push_back(l);
                // A swallowing claimer hides the touch from the listeners behind it. Without
                // swallowing, the offer goes on and several listeners can claim the same touch.
                if (l->isSwallowTouches()) break;
            }
        }
        ActiveTouch& active = touches_[index];
        // Nobody claimed it, so the slot is freed and later moves or the end of this finger stop
        // at the findTouch() check.
        if (active.used && active.id == touchId && active.claimers.empty()) active.used = false;
        return;
    }
    ActiveTouch* active = findTouch(touchId);
    if (!active) return;
    // Built before `last` is overwritten, so it carries the previous point. For a finger going
    // from (10, 10) to (12, 10) and then (15, 10), the second move has (12, 10) as previous and
    // (10, 10) as start.
    Touch touch(touchId, point, active->last, active->start);
    active->last = point;
    // Walk a copy of the claimers (in the reusable candidate list): callbacks may remove listeners.
    order_.assign(active->claimers.begin(), active->claimers.end());
    bool ends = phase == TouchPhase::TouchEnded || phase == TouchPhase::TouchCancelled;
    if (ends) {
        // Freed before the callbacks run, so cancelling all touches from one of them does not also
        // send a cancel for a touch that has just ended.
        active->used = false;
        active->claimers.clear();
    }
    for (EventListener* base : order_) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // Claimers removed by an earlier callback are still in the copy and are skipped here;
        // their memory lasts until the dispatch ends.
        if (!available(l)) continue;
        switch (phase) {
            case TouchPhase::TouchMoved: if (l->onTouchMoved) l->onTouchMoved(touch); break;
            case TouchPhase::TouchEnded: if (l->onTouchEnded) l->onTouchEnded(touch); break;
            case TouchPhase::TouchCancelled: if (l->onTouchCancelled) l->onTouchCancelled(touch); break;
            case TouchPhase::TouchBegan: break;
        }
    }
}

// Keys have no claiming or swallowing: each available keyboard listener hears the key, in
// collected order.
void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    collect(false);
    for (size_t i = 0; i < order_.size(); ++i) {
        auto* l = static_cast<EventListenerKeyboard*>(order_[i]);
        if (!available(l)) continue;
        if (pressed && l->onKeyPressed) l->onKeyPressed(key);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(key);
    }
}

void EventDispatcher::cancelTouch(ActiveTouch& active) {
    // A cancel brings no new position, so the last known point serves as both current and
    // previous.
    Touch touch(active.id, active.last, active.last, active.start);
    // Walk a copy, in the scratch buffer borrowed for the call: a callback may remove listeners
    // (which edits every claimer list) or cancel touches again (which needs a buffer of its own).
    std::vector<EventListener*> claimers;
    claimers.swap(cancelled_);
    claimers.assign(active.claimers.begin(), active.claimers.end());
    // Cleared before the callbacks, so a nested cancel passes over this touch and its claimers
    // hear only one cancel.
    active.used = false;
    active.claimers.clear();
    for (EventListener* base : claimers) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (available(l) && l->onTouchCancelled) l->onTouchCancelled(touch);
    }
    claimers.clear();
    // Return the buffer for the next cancel unless a nested call has left one at least as large.
    if (cancelled_.capacity() < claimers.capacity()) cancelled_.swap(claimers);
}

void EventDispatcher::cancelAllTouches() {
    // Holds back the purge while touches are being cancelled, so listeners removed by a callback
    // outlive the copied claimer lists. Inside a running dispatch the outer level still holds it
    // back afterwards.
    ++depth_;
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].used) cancelTouch(touches_[i]);
    --depth_;
    purgeRemoved();
}

void EventDispatcher::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Claimers get a cancel for the touches they hold, because once enabled_ is false the moves
    // and ends of those fingers are dropped.
    if (!enabled) cancelAllTouches();
    enabled_ = enabled;
}

}  // namespace engine
