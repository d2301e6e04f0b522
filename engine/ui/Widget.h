#pragma once
// A widget is a node that takes part in layouts and answers touches. Its content size is either
// its own (a custom size, set with setContentSize) or, while it ignores custom sizes, the natural
// size of what it shows (getVirtualRendererSize()). Size and position may follow the parent
// widget's size as fractions (SizePercent, PositionPercent); the parent Layout applies them.
//
// Touches: while touch is enabled the widget listens at its place in the scene graph and claims a
// touch that begins inside its content rectangle (and inside every clipping ancestor). It then
// reports TouchEventBegan, TouchEventMoved, and TouchEventEnded when the finger lifts inside, or
// TouchEventCanceled when it lifts outside or a parent (a scroll view that starts scrolling)
// takes the touch over. Handlers act on TouchEventEnded. While it is highlighted the finger is
// down and inside. A disabled widget claims nothing, so the touch reaches what lies beneath.
// Claimed touches are swallowed by default; they are also offered to the ancestor widgets
// (interceptTouchEvent) unless propagation is turned off.
//
// A handler may remove the widget (or its ancestors) from the tree: nodes removed during a
// callback live until the frame ends. Main thread only.

#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

class Layout;

// The values are stable (2 is the end of a tap) because callers compare them as numbers.
enum class TouchEventType : uint8_t {
    TouchEventBegan = 0,
    TouchEventMoved = 1,
    TouchEventEnded = 2,
    TouchEventCanceled = 3,
};

class Widget : public Node {
public:
    enum class SizeType : uint8_t { SizeAbsolute, SizePercent };
    enum class PositionType : uint8_t { PositionAbsolute, PositionPercent };

    // `sender` is the widget itself, borrowed for the call.
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    // An autoreleased empty widget (a spacer until given a size).
    static Widget* create();

    // [SECTION] State
    // Disabled widgets draw their disabled look and claim no touch.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Bright is the normal look; not bright draws the disabled look while staying enabled.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Highlighted: pressed look. Set by touches; callers may set it too.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // [SECTION] Touch
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: a claimed touch is not offered to listeners behind this widget.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // On by default: claimed touches are also offered to ancestor widgets (scroll views).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    // Replaces the touch callback (empty clears it).
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called once per tap, after the touch callback's TouchEventEnded.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // True when `worldPoint` lies in the content rectangle (node space, edges included).
    virtual bool hitTest(Vec2 worldPoint) const;
    // True unless a clipping ancestor layout cuts `worldPoint` away.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Where the current (or last) claimed touch began, moved to and ended, world points.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }
    // Ends the claimed touch for this widget: reports TouchEventCanceled and ignores the rest of
    // it. Scroll views call this on the widget under the finger when they start scrolling.
    void cancelTouch();

    // The listener's entry points, overridable by widgets with their own gestures.
    // `touch` is valid only during the call.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    // Offered every touch event a descendant widget claims. The default passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);

    // [SECTION] Size
    // Sets the custom size; while custom sizes are ignored the content size stays natural.
    void setContentSize(Size size) override;
    // The size last given to setContentSize (or set by a percent size).
    Size getCustomSize() const { return customSize_; }
    // True: the widget takes the natural size of what it shows, whatever setContentSize says.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The natural size of what the widget shows (zero for a bare widget).
    virtual Size getVirtualRendererSize() const;
    void setSizeType(SizeType type) { sizeType_ = type; }
    SizeType getSizeType() const { return sizeType_; }
    // Fractions of the parent widget's size (used with SizePercent).
    void setSizePercent(Vec2 percent);
    Vec2 getSizePercent() const { return sizePercent_; }

    // [SECTION] Position
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Fractions of the parent widget's size (used with PositionPercent).
    void setPositionPercent(Vec2 percent);
    Vec2 getPositionPercent() const { return positionPercent_; }
    // Applies percent size and position against `parentSize` (the parent's content size).
    void updateSizeAndPosition(Size parentSize);
    // The same against the parent's current content size (no parent: nothing).
    void updateSizeAndPosition();

    // [SECTION] Layout parameter
    // Retains `parameter` (null clears it) and asks the parent layout to lay out again.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return layoutParameter_.get(); }

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    void onEnter() override;
    void onExit() override;

protected:
    Widget();
    ~Widget() override;

    // After the content size changed (custom or natural). Subclasses fit their renderers here.
    virtual void onSizeChanged();
    // Fits the renderers to the content size (called from onSizeChanged by subclasses that draw).
    virtual void adaptRenderers() {}
    // The look changed: normal, pressed (highlighted) or disabled (not enabled or not bright).
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Re-reads the natural size after the picture or text changed (while sizes are ignored).
    void updateContentSizeWithVirtualRenderer();
    // Asks the parent Layout to lay out again before the next draw.
    void requestParentLayout();
    // Hands the event to the widget parent's interceptTouchEvent when propagation is on.
    void propagateTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);
    // Sets the node's content size without touching the custom size.
    void applyContentSize(Size size);
    // After the picture's nine-slice switch changed: a stretching picture takes the custom size
    // (the current size when none was set), a plain one its natural size; then the renderers fit.
    void sizeForScale9(bool enabled);

private:
    void updateListener();
    void updateLook();
    void fire(TouchEventType type);

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = false;
    bool touchActive_ = false;          // a claimed touch is down and not cancelled
    int touchId_ = 0;
    enum class Look : uint8_t { LookNormal, LookPressed, LookDisabled } look_ = Look::LookNormal;
    SizeType sizeType_ = SizeType::SizeAbsolute;
    PositionType positionType_ = PositionType::PositionAbsolute;
    Size customSize_;
    Vec2 sizePercent_, positionPercent_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<LayoutParameter> layoutParameter_;
    RefPtr<EventListenerTouchOneByOne> listener_;  // registered while touch is enabled
};

}  // namespace engine::ui
