#pragma once
// Runs every action of every node, once per frame, in the order they were added. While an action
// runs, the manager retains it and its target, so a node that removes itself from its parent inside
// its own action (a call in a sequence, say) stays alive until the frame is over.
// Adding or stopping actions during update is safe: an action added during a frame first steps on
// the next frame; a stopped one never steps again. Main thread only.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies when the target has no actions yet; otherwise
    // the target's current state does. The action must not be running already (clone() it).
    void addAction(Action* action, Node* target, bool paused);
    // Stops and releases. Unknown actions are ignored.
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Stops the first running action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    // The first running action of `target` with `tag`, or null. Valid until it stops.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action of every unpaused target by `dt` seconds.
    void update(float dt);
    // Stops every action (director reset).
    void removeAllActions();
    size_t getRunningActionCount() const;
    // Whether some action will step on the next frame (its target is not paused).
    bool hasActiveActions() const;

private:
    struct TargetState {
        bool paused = false;
        uint32_t live = 0;
    };
    struct Entry {
        Action* action = nullptr;       // owned: retained while here
        Node* target = nullptr;         // owned: retained while here
        TargetState* state = nullptr;   // points into targets_ (stable across rehash)
        bool dead = false;
    };

    void stopEntry(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;        // added during update()
    std::vector<Entry> released_;       // scratch for releasing after compaction
    std::unordered_map<const Node*, TargetState> targets_;
    bool updating_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
