/*
 * Keeps a tree of retained children and passes state down it: lifecycle hooks, displayed colour
 * and opacity, and world transforms while drawing. Geometry setters only mark the matrix dirty,
 * and it is rebuilt and cached at the next read; colour and opacity are multiplied through the
 * subtree at once. The addChild() overloads end in one function and the removals in detachChild(),
 * which run the hooks if the tree is running. Actions and timers live in the director's managers,
 * keyed by node, and flags here record whether the scheduler or dispatcher needs to be told.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

Node* Node::create() {
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A child that someone else retains outlives this node, so its parent pointer is cleared
    // before the release. No exit hooks run here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& director = Director::getInstance();
    // The scheduler and the dispatcher know this node by address, so their entries must go before
    // the memory does.
    if (hasTimers_ || updateScheduled_) director.getScheduler().unscheduleAllForTarget(this);
    if (hasListeners_) director.getEventDispatcher().removeEventListenersForTarget(this);
}

// [SECTION] Tree

void Node::addChild(Node* child) {
    assert(child && "addChild(nullptr): check that the factory that made the child succeeded");
    addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild(nullptr): check that the factory that made the child succeeded");
    // Set before the child is attached, so its onEnter can already read the tag.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert(child && "addChild(nullptr): check that the factory that made the child succeeded");
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild(nullptr): check that the factory that made the child succeeded");
    assert(child->parent_ == nullptr && "node already has a parent; call removeFromParent() first");
    assert(child != this && "a node cannot be its own child");
    // Repeats the asserts for builds where they are compiled out: the call then leaves the tree as
    // it was.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    insertChild(child, localZOrder);
    child->parent_ = this;
    child->transformDirty_ = child->visitDirty_ = true;
    // A parent that does not cascade passes 255, which leaves the child with its own opacity;
    // white does the same for the colour below.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // A child added to a running node enters at once. The second hook follows only if this node
    // has already had its own; otherwise the walk in onEnterTransitionDidFinish() reaches the
    // child later.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    // The growing number puts a new child in front of earlier siblings with the same z.
    child->arrivalOrder_ = nextArrival_++;
    children_.push_back(child);
    childrenNeedSort_ = true;
}

// Sorting waits until someone needs the order, so adding many children in a row costs one sort.
// That is why the list and the flag are mutable.
void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    // Arrival numbers are unique among siblings, so this order is total and no stable sort
    // (which may allocate) is needed.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childrenNeedSort_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Whoever called us may be inside the child's own callback: keep it alive until the frame ends.
    child->retain();
    child->autorelease();
    // The exit hooks run while the child is still linked, so getParent() works inside them.
    if (running_ || child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit callbacks may have changed the children: find the child again.
    it = std::find(children_.begin(), children_.end(), child);
    // A hook that removed the child itself has also given up the reference from addChild(); going
    // on would release it twice.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Balances the retain in addChild(). The autoreleased reference taken above still keeps the
    // child alive for the caller.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Detach from the front-most down, re-reading the list each time: exit callbacks may edit it.
    while (!children_.empty()) {
        Node* child = children_.back();
        size_t before = children_.size();
        detachChild(child, cleanup);
        // If neither the count nor the last child changed, the pass made no progress, and
        // repeating it could loop for ever.
        if (children_.size() == before && !children_.empty() && children_.back() == child) break;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in drawing order, so of several with the same tag the
    // rearmost is returned.
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // A detached subtree ends at a root that is not a Scene, which gives null just as a scene that
    // is not running does.
    auto* scene = dynamic_cast<const Scene*>(root);
    return scene && scene->isRunning() ? const_cast<Scene*>(scene) : nullptr;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) {
        // A fresh number is taken even if z stays the same, so setting the current z again brings
        // the node to the front of its equals. Without a parent only z is kept, and
        // addChild(child) uses it later.
        arrivalOrder_ = parent_->nextArrival_++;
        parent_->childrenNeedSort_ = true;
    }
}

// [SECTION] Geometry

void Node::setPosition(Vec2 p) {
    position_ = p;
    // Two flags, because they are cleared at different times: transformDirty_ when the matrix is
    // read, visitDirty_ when the node is visited. Reading the matrix between frames therefore does
    // not hide the move from drawing.
    transformDirty_ = visitDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
    anchorPoint_ = a;
    transformDirty_ = visitDirty_ = true;
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformDirty_ = visitDirty_ = true;
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = visitDirty_ = true;
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = visitDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = visitDirty_ = true;
}

void Node::setRotationX(float degrees) {
    rotationX_ = degrees;
    transformDirty_ = visitDirty_ = true;
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return toParent_;
    constexpr float kRadians = std::numbers::pi_v<float> / 180.f;
    float sx = scaleX_;
    float sy = scaleY_;
    // The squash multiplies the vertical scale: 60 degrees halves the height and 90 flattens it.
    if (rotationX_ != 0.f) sy *= std::cos(rotationX_ * kRadians);
    float c = 1.f, s = 0.f;
    if (rotation_ != 0.f) {
        c = std::cos(rotation_ * kRadians);
        s = std::sin(rotation_ * kRadians);
    }
    // position * rotate(clockwise) * scale * translate(-anchor in points)
    AffineTransform t;
    // The x axis maps to (a, b). At 90 degrees and scale 1 that is (0, -1), pointing down, which
    // is clockwise with y up.
    t.a = c * sx;
    t.b = -s * sx;
    t.c = s * sy;
    t.d = c * sy;
    float ax = anchorPoint_.x * contentSize_.width;
    float ay = anchorPoint_.y * contentSize_.height;
    // Chosen so that the anchor lands exactly on the position. For a 100 x 50 node at (200, 100),
    // anchored at its centre with scale 2 and no rotation, the origin goes to (200 - 100, 100 -
    // 50) = (100, 50).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    toParent_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies to a point first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    // Rotation or a negative scale can put the extremes at any corner, so all four are transformed
    // and compared.
    Vec2 corners[4] = {t.apply({0.f, 0.f}), t.apply({contentSize_.width, 0.f}),
                       t.apply({contentSize_.width, contentSize_.height}), t.apply({0.f, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// [SECTION] Colour and opacity

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // Recomputed from the parent's displayed value, not its own opacity, so the grandparents'
    // fading is already included.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: 128 under a parent at 128 gives 16384 / 255 = 64. A factor of
    // 255 changes nothing.
    displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255u);
    // Without cascading the children do not depend on this value, so the walk stops here.
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(Color3B color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_.r = uint8_t(unsigned(color_.r) * parentColor.r / 255u);
    displayedColor_.g = uint8_t(unsigned(color_.g) * parentColor.g / 255u);
    displayedColor_.b = uint8_t(unsigned(color_.b) * parentColor.b / 255u);
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    // Switching off passes 255, which returns the children to their own opacity straight away.
    uint8_t passed = on ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    Color3B passed = on ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

// [SECTION] Lifecycle

// The walks below copy the child list: a callback may add or remove siblings. Entering and
// leaving are rare (not per frame), so the copy costs nothing that matters.
namespace {
// The copies hold references, so a child removed by a callback stays alive until the walk ends.
// The walks then test parent_ to skip those that have left.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}
}  // namespace

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks enters through
    // addChild(). The running_ test below keeps it from entering twice.
    running_ = true;
    // Starts the actions and timers that were registered as paused while the node was not running.
    resume();
    for (const RefPtr<Node>& child : snapshot(getChildren()))
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set first for the same reason: a child added during the walk gets this hook from addChild(),
    // and its own flag makes the loop pass over it.
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : snapshot(getChildren()))
        if (child->parent_ == this && child->running_ && !child->transitionFinished_)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(getChildren()))
        if (child->parent_ == this) child->onExitTransitionDidStart();
    transitionFinished_ = false;
}

void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(getChildren()))
        if (child->parent_ == this && child->running_) child->onExit();
    // Paused, not dropped: a node removed without cleanup carries on where it stopped once it
    // enters again.
    pause();
    running_ = false;
    transitionFinished_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->cleanup();
}

// [SECTION] Actions

Action* Node::runAction(Action* action) {
    assert(action && "runAction(nullptr): check the factory that made the action");
    if (!action) return nullptr;
    // The last argument adds the action paused while the node is not running; resume() in
    // onEnter() starts it.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target test keeps a node from stopping an action that runs on another one.
    if (action && action->getTarget() == this) Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// [SECTION] Scheduling

void Node::scheduleUpdate() {
    Director::getInstance().getScheduler().scheduleUpdate(this, 0, !running_);
    // Without this flag, pause(), resume() and the destructor would not tell the scheduler about
    // the node.
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    Director::getInstance().getScheduler().unscheduleUpdate(this);
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    assert(callback && "schedule() needs a callback");
    if (!callback) return;
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
    // Means that there may be timers, not that there are: neither unschedule() nor a timer's last
    // call clears it, only unscheduleAllCallbacks() does.
    hasTimers_ = true;
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // A repeat of 0 gives a single call, since the callback runs repeat + 1 times.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (hasTimers_) Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return hasTimers_ && Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (!hasTimers_ && !updateScheduled_) return;
    // Drops the keyed timers and the per-frame update together, so both flags are cleared.
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    hasTimers_ = false;
    updateScheduled_ = false;
}

void Node::pause() {
    Director& director = Director::getInstance();
    if (hasTimers_ || updateScheduled_) director.getScheduler().pauseTarget(this);
    // No flag records whether there are actions, so the action manager is told every time.
    director.getActionManager().pauseTarget(this);
}

void Node::resume() {
    Director& director = Director::getInstance();
    if (hasTimers_ || updateScheduled_) director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

// [SECTION] Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    // A moved ancestor also changes this node's world transform, so the flag is handed down with
    // it.
    bool dirty = parentDirty || visitDirty_;
    visitDirty_ = false;
    // Passing the world matrix down saves each node the walk to the root that
    // getNodeToWorldTransform() makes.
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    // Index loops: a draw that edits the tree must not invalidate an iterator.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld, dirty);
    draw(renderer, toWorld);
    // The index carries on from the first loop. With z values -1, 0 and 2, the first child is
    // drawn behind this node and the other two in front.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, dirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
