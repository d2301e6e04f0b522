/*
 * Keeps a node's touch, look and size state and turns raw touches into callbacks. The listener
 * made by updateListener enters through the onTouch methods, which update touchActive_ and the
 * highlight, report through fire and offer the event to ancestor widgets. State setters that
 * affect the look end in updateLook, which calls a subclass hook when the look really changes.
 * Size changes run through applyContentSize, which refits the renderers and asks the parent layout
 * for another pass.
 */
#include "engine/ui/Widget.h"

#include "engine/director/Director.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->autorelease();
    return widget;
}

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A widget's renderers (pictures, titles) fade and tint with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() {
    if (listener_) Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
}

// [SECTION] State

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Both flags are cleared directly, so updateLook goes straight from pressed to disabled with
    // no normal look between. No cancel is reported: when the finger lifts, onTouchEnded finds the
    // touch inactive and stays silent.
    if (!enabled_) {
        touchActive_ = false;
        highlighted_ = false;
    }
    updateLook();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    updateLook();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateLook();
}

// Disabled outranks pressed: highlighting a widget that is not bright leaves it at LookDisabled
// and calls no hook.
void Widget::updateLook() {
    Look look = (!enabled_ || !bright_) ? Look::LookDisabled
                : highlighted_          ? Look::LookPressed
                                        : Look::LookNormal;
    if (look == look_) return;
    // Stored before the hook runs, so a hook that changes state again is compared with the new
    // look.
    look_ = look;
    switch (look) {
        case Look::LookNormal: onPressStateChangedToNormal(); break;
        case Look::LookPressed: onPressStateChangedToPressed(); break;
        case Look::LookDisabled: onPressStateChangedToDisabled(); break;
    }
}

// [SECTION] Touch

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        touchActive_ = false;
        setHighlighted(false);
    }
    updateListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // With no listener yet the flag just waits in swallowTouches_ until updateListener creates
    // one.
    if (listener_) listener_->setSwallowTouches(swallow);
}

// Brings the listener in line with touchEnabled_; when the two already agree nothing happens, so a
// widget never registers twice.
void Widget::updateListener() {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (touchEnabled_ && !listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(swallowTouches_);
        // The dispatcher drops this listener when the widget goes, so `this` outlives every call.
        listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
        dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
    } else if (!touchEnabled_ && listener_) {
        dispatcher.removeEventListener(listener_.get());
        listener_.reset();
    }
}

bool Widget::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    Size s = getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    // The walk goes up to the root because clips nest: a point inside the nearest clipping layout
    // may still be cut off by one further out.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

// Members are read again after the touch callback returns, so callers hold a reference to the
// widget. A click callback replaced by that handler already applies to the same tap.
void Widget::fire(TouchEventType type) {
    if (touchCallback_) {
        // A copy: the handler may replace the callback (or drop the widget's last owner).
        TouchCallback callback = touchCallback_;
        callback(this, type);
    }
    if (type == TouchEventType::TouchEventEnded && clickCallback_) {
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

bool Widget::onTouchBegan(const Touch& touch) {
    Vec2 p = touch.getLocation();
    if (!enabled_ || !touchEnabled_ || !hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    RefPtr<Widget> keep(this);
    // The move position starts at the began point, so it is valid before the first move.
    // touchEnded_ keeps the previous touch's point until this one lifts.
    touchBegan_ = touchMoved_ = p;
    touchId_ = touch.getId();
    touchActive_ = true;
    setHighlighted(true);
    fire(TouchEventType::TouchEventBegan);
    propagateTouchEvent(TouchEventType::TouchEventBegan, this, touch);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    RefPtr<Widget> keep(this);
    Vec2 p = touch.getLocation();
    touchMoved_ = p;
    if (touchActive_) {
        // Sliding out drops the pressed look and sliding back restores it; the move is reported
        // either way.
        setHighlighted(hitTest(p) && isClippingParentContainsPoint(p));
        fire(TouchEventType::TouchEventMoved);
    }
    // Outside the active check: after cancelTouch a scroll view still needs the moves of the touch
    // it took over.
    propagateTouchEvent(TouchEventType::TouchEventMoved, this, touch);
}

void Widget::onTouchEnded(const Touch& touch) {
    RefPtr<Widget> keep(this);
    Vec2 p = touch.getLocation();
    touchEnded_ = p;
    // Both answers are taken before the ancestors hear the end, since they may move this widget.
    // Clearing touchActive_ first also turns a cancelTouch call from them into a no-op, so the
    // touch is not reported twice.
    bool wasActive = touchActive_;
    bool inside = hitTest(p) && isClippingParentContainsPoint(p);
    touchActive_ = false;
    // Ancestors hear the end first, so a scroll view is at rest before a handler changes scenes.
    propagateTouchEvent(TouchEventType::TouchEventEnded, this, touch);
    setHighlighted(false);
    // enabled_ is read after propagation, so an ancestor that disables the widget there suppresses
    // the tap.
    if (!wasActive || !enabled_) return;
    fire(inside ? TouchEventType::TouchEventEnded : TouchEventType::TouchEventCanceled);
}

void Widget::onTouchCancelled(const Touch& touch) {
    RefPtr<Widget> keep(this);
    bool wasActive = touchActive_;
    touchActive_ = false;
    propagateTouchEvent(TouchEventType::TouchEventCanceled, this, touch);
    setHighlighted(false);
    if (wasActive) fire(TouchEventType::TouchEventCanceled);
}

void Widget::cancelTouch() {
    if (!touchActive_) return;
    RefPtr<Widget> keep(this);
    // Cleared before the callback, so a handler calling cancelTouch again returns at once.
    // Ancestors are not told.
    touchActive_ = false;
    setHighlighted(false);
    fire(TouchEventType::TouchEventCanceled);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    // Each widget on the way up checks its own flag, so one ancestor with propagation off stops
    // the event there. The sender stays the widget that was touched.
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

// [SECTION] Size and position

void Widget::applyContentSize(Size size) {
    if (size.width < 0.f) size.width = 0.f;
    if (size.height < 0.f) size.height = 0.f;
    // Compared before the node takes the new size. Stopping on an equal size keeps a layout that
    // sets the same size again from requesting yet another pass.
    bool changed = !(size == getContentSize());
    Node::setContentSize(size);
    if (!changed) return;
    onSizeChanged();
    requestParentLayout();
}

void Widget::setContentSize(Size size) {
    customSize_ = size;
    applyContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    applyContentSize(ignore ? getVirtualRendererSize() : customSize_);
}

void Widget::sizeForScale9(bool enabled) {
    if (enabled) {
        // Read before ignoring is switched off, because that applies customSize_ and could shrink
        // the content to zero. One positive side counts as a custom size: 120 x 0 is kept, while 0
        // x 0 falls back to the current size.
        Size custom = getCustomSize();
        if (custom.width <= 0.f && custom.height <= 0.f) custom = getContentSize();
        ignoreContentAdaptWithSize(false);
        setContentSize(custom);
    } else {
        ignoreContentAdaptWithSize(true);
    }
    // Needed even when the size stayed the same, as applyContentSize then returns before
    // refitting.
    adaptRenderers();
}

Size Widget::getVirtualRendererSize() const { return Size(); }

void Widget::updateContentSizeWithVirtualRenderer() {
    if (ignoreSize_) applyContentSize(getVirtualRendererSize());
}

void Widget::onSizeChanged() { adaptRenderers(); }

void Widget::setSizePercent(Vec2 percent) {
    sizePercent_ = percent;
    // Under the absolute type the fractions are only stored; setSizeType does not apply them, so
    // they wait for the next updateSizeAndPosition.
    if (sizeType_ == SizeType::SizePercent) updateSizeAndPosition();
}

void Widget::setPositionPercent(Vec2 percent) {
    positionPercent_ = percent;
    if (positionType_ == PositionType::PositionPercent) updateSizeAndPosition();
}

void Widget::updateSizeAndPosition(Size parentSize) {
    // A 640 x 960 parent with fractions (0.5, 0.25) gives 320 x 240, which also becomes the custom
    // size.
    if (sizeType_ == SizeType::SizePercent)
        setContentSize(Size(parentSize.width * sizePercent_.x, parentSize.height * sizePercent_.y));
    if (positionType_ == PositionType::PositionPercent)
        setPosition(parentSize.width * positionPercent_.x, parentSize.height * positionPercent_.y);
}

void Widget::updateSizeAndPosition() {
    if (Node* parent = getParent()) updateSizeAndPosition(parent->getContentSize());
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    layoutParameter_ = parameter;
    requestParentLayout();
}

void Widget::requestParentLayout() {
    // Only a direct parent counts: a plain node in between ends the request.
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->requestDoLayout();
}

// [SECTION] Lifecycle

void Widget::onEnter() {
    Node::onEnter();
    requestParentLayout();
}

void Widget::onExit() {
    // No more events reach a widget that is not running: forget the touch in progress.
    touchActive_ = false;
    // Only the look is reset; the callbacks hear no TouchEventCanceled.
    setHighlighted(false);
    requestParentLayout();
    Node::onExit();
}

}  // namespace engine::ui
