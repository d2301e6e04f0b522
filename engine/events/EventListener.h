#pragma once
// Base of every listener: registered once with the EventDispatcher, which retains it until it is
// removed (or its node is destroyed). A disabled listener is skipped but stays registered.
// Scene-graph listeners belong to a node and only hear events while that node is running
// (and, for touches, visible with all its ancestors).

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type : uint8_t { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener receives nothing; re-enabling it does not replay missed events.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True between registration and removal.
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener, or null for fixed priority. Borrowed: valid while registered.
    Node* getAssociatedNode() const { return node_; }
    // The fixed priority (0 for scene-graph listeners).
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;      // borrowed: the dispatcher drops the listener when the node goes
    int fixedPriority_ = 0;
    unsigned arrival_ = 0;      // registration order, for stable ties
};

}  // namespace engine
