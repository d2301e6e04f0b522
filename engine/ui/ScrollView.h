#pragma once
// A clipping window onto a larger inner container that the finger drags. The inner container
// (a Layout, anchor (0, 0)) is at least as large as the view; its position is its bottom-left
// corner in the view's space, so the content's top is shown when y = viewHeight - innerHeight
// and its bottom when y = 0. A new view shows the top-left of its content.
//
// Dragging moves the content with the finger along the enabled direction. Past an edge the
// content follows at half speed when bounce is on, and stops at the edge otherwise. On release
// it glides on (inertia: the release speed decays exponentially), and content left past an edge
// eases back to it in kBounceBackSeconds. Time only advances in update(dt), so stepped time
// gives the same motion every run. A touch that begins on a child widget scrolls the view too
// (children propagate their touches here); once the finger has moved kChildCancelDistance
// points the child's touch is cancelled, so a drag never taps the button it began on.
//
// Children added through a ScrollView pointer go into the inner container. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction : uint8_t { DirectionNone, DirectionVertical, DirectionHorizontal, DirectionBoth };
    enum class EventType : uint8_t {
        EventScrollingBegan,    // a drag started moving the content
        EventScrolling,         // the content moved (drag, glide or animation)
        EventBounceTop, EventBounceBottom, EventBounceLeft, EventBounceRight,  // easing back from an edge
        EventAutoscrollEnded,   // a scrollTo animation (or easing back) arrived
        EventScrollingEnded,    // the content came to rest after a drag
    };
    // `sender` is the view itself, borrowed for the call.
    using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

    static constexpr float kChildCancelDistance = 5.f;   // design points
    static constexpr float kBounceBackSeconds = 0.3f;
    static constexpr float kInertiaDecayPerSecond = 4.f;  // velocity *= e^(-4 t)
    static constexpr float kMinInertiaSpeed = 10.f;       // design points per second

    // An autoreleased vertical view of size zero, bounce off, inertia on, clipping on.
    static ScrollView* create();

    // [SECTION] Content
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // The inner container; borrowed for the view's life.
    Layout* getInnerContainer() const { return inner_; }
    // Grows to the view's size when smaller. Keeps the content's top edge where it was.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    // Moves the content (clamped to the edges when bounce is off).
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    // Tree operations through a ScrollView pointer act on the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // [SECTION] Behaviour
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // [SECTION] Scrolling by code (seconds; `attenuated` eases out, otherwise linear; 0 s jumps)
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    // 0 is the top (left), 100 the bottom (right).
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToTop() { scrollToTop(0.f, false); }
    void jumpToBottom() { scrollToBottom(0.f, false); }
    void jumpToLeft() { scrollToLeft(0.f, false); }
    void jumpToRight() { scrollToRight(0.f, false); }
    // The finger is down and has moved the content.
    bool isScrolling() const { return dragging_; }
    // Gliding, easing back or running a scrollTo animation.
    bool isAutoScrolling() const { return motion_ != Motion::MotionNone; }
    // The lowest and highest allowed inner container positions.
    Vec2 getMinContainerPosition() const;
    Vec2 getMaxContainerPosition() const { return Vec2(); }

    // [SECTION] Touch
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;

    void onEnter() override;
    void update(float dt) override;

protected:
    ScrollView();
    ~ScrollView() override;

    void onSizeChanged() override;
    // The content moved (any cause). Table views fill in their cells here.
    virtual void onContainerMoved();
    // The gesture's steps, in world points; views with their own gestures override them.
    virtual void handlePress(Vec2 worldPoint);
    virtual void handleMove(Vec2 worldPoint, Widget* sender);
    virtual void handleRelease(Vec2 worldPoint);
    // Starts an animation of the container to `target` (clamped when `clamp`).
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    // Moves the container by `delta`, limited by the edges as a drag is.
    void moveContainer(Vec2 delta, bool dragging);
    void fireEvent(EventType type);
    // True when the finger moved far enough to be a drag rather than a tap.
    bool hasDragged() const { return dragged_; }
    Vec2 clampToEdges(Vec2 position) const;
    Vec2 directionMask() const;

private:
    enum class Motion : uint8_t { MotionNone, MotionInertia, MotionTween };
    struct Sample {
        Vec2 delta;
        float time;
    };

    void placeContainer(Vec2 position);
    void startBounceBackIfNeeded();
    void finishMotion();
    Vec2 toLocal(Vec2 worldPoint) const;

    Layout* inner_;                    // owned as a child
    Direction direction_ = Direction::DirectionVertical;
    bool bounce_ = false;
    bool inertia_ = true;
    EventCallback eventCallback_;

    // Gesture
    bool pressed_ = false;
    bool dragging_ = false;
    bool dragged_ = false;
    Vec2 pressPoint_, lastPoint_;      // world points
    std::vector<Sample> samples_;      // recent moves, for the release speed
    float clock_ = 0.f;                // seconds of update() time
    float lastMoveTime_ = 0.f;

    // Motion
    Motion motion_ = Motion::MotionNone;
    Vec2 velocity_;                    // points per second
    Vec2 tweenFrom_, tweenTo_;
    float tweenElapsed_ = 0.f, tweenDuration_ = 0.f;
    bool tweenAttenuated_ = false;
    bool endAfterMotion_ = false;      // report EventScrollingEnded when the motion ends
    float lastViewHeight_ = 0.f;       // the view's height before its last size change
};

}  // namespace engine::ui
