#pragma once
// A node is a transform in a tree. Its parent owns it (retains it while it is a child).
// Positions are in the parent's space, in design points, y up; the anchor point is a fraction
// of the content size (0,0 bottom-left .. 1,1 top-right) and is the point that `position`
// places, and the centre of rotation and scale.
//
// Lifecycle, in this order: onEnter runs on the parent, then its children; onEnterTransitionDidFinish
// likewise after the scene's entry transition; onExitTransitionDidStart and onExit run on the
// children first, then the parent. A node removed from its parent during a callback, an action
// or a touch handler stays alive until that callback returns (the removal releases it through
// the autorelease pool, not at once).
//
// Actions and timers belong to the node: they run only while the node is in a running scene
// and stop for good when it is cleaned up (removed with cleanup, the default).
//
// This header is the contract drawables build on: subclasses override draw() (and update() or
// visit() where they must). Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();

    // [SECTION] Tree
    // Adds `child` (which must have no parent) in front of siblings with a lower or equal z.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removal stops the child's actions and timers when `cleanup` is true.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in drawing order (ascending z, then arrival). Valid until the tree changes.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The running scene this node is in, or null.
    Scene* getScene() const;

    // [SECTION] Identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Changing z moves the node in front of siblings that have the new z already.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // A modal node takes every touch while it shows; scripts and dumps treat the top-most one as
    // the part of the screen a player can reach.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    // [SECTION] Geometry (design points, degrees clockwise)
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Rotation about the horizontal axis, drawn as a vertical squash by cos(angle).
    void setRotationX(float degrees);
    float getRotationX() const { return rotationX_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Node space -> parent space, and node space -> world space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds of the transformed box).
    Rect getBoundingBox() const;

    // [SECTION] Colour and opacity (cascading multiplies a parent's displayed values into children)
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // [SECTION] Lifecycle hooks (call the base version when overriding)
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's actions and timers and those of its children.
    virtual void cleanup();

    // [SECTION] Actions (the node retains each action until it finishes or is stopped)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // [SECTION] Scheduling (timers run while the node is running; seconds)
    using TimerCallback = std::function<void(float dt)>;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` `repeat` + 1 times (kRepeatForever: until unscheduled): first after `delay`
    // seconds (after `interval` when the delay is 0), then every `interval`. The same key replaces
    // the earlier timer. Timers scheduled before the node runs start when it enters.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses and resumes this node's actions and timers (not its children's).
    void pause();
    void resume();

    // [SECTION] Drawing
    // Draws this node and its subtree: children with z < 0, itself, then the rest. Invisible
    // nodes draw nothing. `parentDirty` says the parent's world transform changed since the last
    // frame (drawables may keep cached vertices otherwise).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    // Draws only this node. `nodeToWorld` maps content-space points (0..contentSize) to world.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    Node();
    ~Node() override;
    // Called when the displayed opacity or colour changed (after cascading).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

private:
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;                    // borrowed: the parent owns this node
    mutable std::vector<Node*> children_;       // owned: each retained while a child
    mutable bool childrenNeedSort_ = false;
    unsigned arrivalOrder_ = 0;                 // stable order among equal z
    unsigned nextArrival_ = 0;

    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    bool modal_ = false;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f, rotationX_ = 0.f;
    bool visible_ = true;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;           // onEnterTransitionDidFinish ran since onEnter
    bool updateScheduled_ = false;
    bool hasTimers_ = false;                    // the scheduler may hold timers for this node
    bool hasListeners_ = false;                 // the dispatcher may hold listeners for this node
    mutable bool transformDirty_ = true;        // toParent_ must be recomputed
    bool visitDirty_ = true;                    // moved since the last visit
    mutable AffineTransform toParent_;
    friend class EventDispatcher;
};

}  // namespace engine
