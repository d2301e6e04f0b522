/*
 * Scrolls by moving one inner container behind a clipped view. Touches on the view or its children
 * arrive at handlePress(), handleMove() and handleRelease(); the release chooses between a bounce
 * back, an inertia glide and a plain stop. update() then advances the glide or tween held in
 * motion_, which a new press cancels. Container moves pass through placeContainer(), which tells
 * the subclass hook and then the listener. Coordinates have y upwards, so the container's position
 * runs from a negative minimum (top or right end shown) to 0 (bottom or left end shown).
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace engine::ui {

namespace {
constexpr float kOutsideDecayPerSecond = 20.f;  // glide past an edge stops quickly
constexpr float kMaxOvershoot = 0.25f;          // of the view's size, while gliding
constexpr float kRecentMoveSeconds = 0.1f;      // a finger resting longer than this throws nothing
// Speed is averaged over this many of the latest moves.
constexpr size_t kSpeedSamples = 4;

float easeOutCubic(float t) {
    // Starts fast and slows to a stop: t = 0.5 already gives 0.875.
    float u = 1.f - t;
    return 1.f - u * u * u;
}
}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    view->autorelease();
    return view;
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    // Node's version is named explicitly because this class's addChild() forwards to inner_, which
    // would add the container to itself.
    Node::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    // One extra place, because handleMove() appends a sample before it drops the oldest.
    samples_.reserve(kSpeedSamples + 1);
}

ScrollView::~ScrollView() = default;

// [SECTION] Content

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }
void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }
// Callers see the content as the view's children; inner_ itself is not in this list.
const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }
size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    size.width = std::max(size.width, view.width);
    size.height = std::max(size.height, view.height);
    Vec2 p = inner_->getPosition();
    // The top edge is held while the height changes: a container 200 high at y = -100 has its top
    // at 100, so growing to 300 moves it to y = -200.
    float top = p.y + inner_->getContentSize().height;
    inner_->setContentSize(size);
    placeContainer(clampToEdges(Vec2(p.x, top - size.height)));
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // With bounce on, a position past the edges is accepted as given.
    placeContainer(bounce_ ? position : clampToEdges(position));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Keep the content's top at the same distance below the view's top.
    Size view = getContentSize();
    Vec2 p = inner_->getPosition();
    Size inner = inner_->getContentSize();
    // For a view growing from 100 to 150 over a container 200 high at y = -100, belowTop is 0 and
    // the new y is -50, so the top stays in view.
    float belowTop = lastViewHeight_ - (p.y + inner.height);
    Size grown(std::max(inner.width, view.width), std::max(inner.height, view.height));
    inner_->setContentSize(grown);
    placeContainer(clampToEdges(Vec2(p.x, view.height - belowTop - grown.height)));
    lastViewHeight_ = view.height;
}

Vec2 ScrollView::getMinContainerPosition() const {
    Size view = getContentSize();
    Size inner = inner_->getContentSize();
    // A view of 100 over content of 300 gives -200. Content that fits gives 0, which keeps the
    // lower bound from exceeding the upper one in the clamps.
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::clampToEdges(Vec2 p) const {
    Vec2 lo = getMinContainerPosition();
    Vec2 mask = directionMask();
    // An axis the direction does not enable keeps its value.
    if (mask.x != 0.f) p.x = std::clamp(p.x, lo.x, 0.f);
    if (mask.y != 0.f) p.y = std::clamp(p.y, lo.y, 0.f);
    return p;
}

Vec2 ScrollView::directionMask() const {
    switch (direction_) {
        case Direction::DirectionVertical: return Vec2(0.f, 1.f);
        case Direction::DirectionHorizontal: return Vec2(1.f, 0.f);
        case Direction::DirectionBoth: return Vec2(1.f, 1.f);
        case Direction::DirectionNone: break;
    }
    return Vec2();
}

void ScrollView::placeContainer(Vec2 position) {
    // No movement means no event, so listeners hear of real changes only.
    if (position == inner_->getPosition()) return;
    inner_->setPosition(position);
    onContainerMoved();
    fireEvent(EventType::EventScrolling);
}

void ScrollView::onContainerMoved() {}

void ScrollView::fireEvent(EventType type) {
    if (!eventCallback_) return;
    // The listener may release the view or replace the callback, so both are held through the
    // call.
    RefPtr<ScrollView> keep(this);
    EventCallback callback = eventCallback_;
    callback(this, type);
}

void ScrollView::moveContainer(Vec2 delta, bool dragging) {
    Vec2 p = inner_->getPosition();
    Vec2 lo = getMinContainerPosition();
    Size view = getContentSize();
    Vec2 mask = directionMask();
    auto axis = [&](float pos, float d, float min, float extent, bool enabled) {
        if (!enabled) return pos;
        float next = pos + d;
        bool outside = pos < min || pos > 0.f || next < min || next > 0.f;
        if (!bounce_) return std::clamp(next, min, 0.f);
        // Pulling past an edge moves the content at half the finger's speed: from 0, a drag of 10
        // moves it by 5.
        if (dragging) return outside ? pos + d * 0.5f : next;
        float slack = extent * kMaxOvershoot;
        // A glide may overrun the edge by a quarter of the view: 100 points for a view of 400.
        return std::clamp(next, min - slack, slack);
    };
    placeContainer(Vec2(axis(p.x, delta.x, lo.x, view.width, mask.x != 0.f),
                        axis(p.y, delta.y, lo.y, view.height, mask.y != 0.f)));
}

// [SECTION] Scrolling by code

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    target = clampToEdges(target);
    // Written this way so that NaN also counts as immediate. The jump raises a scrolling event but
    // no autoscroll-ended event, and motion_ is cleared first so that a listener can start a new
    // scroll.
    if (!(seconds > 0.f)) {
        motion_ = Motion::MotionNone;
        placeContainer(target);
        return;
    }
    motion_ = Motion::MotionTween;
    tweenFrom_ = inner_->getPosition();
    tweenTo_ = target;
    tweenElapsed_ = 0.f;
    tweenDuration_ = seconds;
    tweenAttenuated_ = attenuated;
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    // With y upwards, the top of the content shows at the lowest container position.
    startAutoScroll(Vec2(inner_->getPosition().x, getMinContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(Vec2(inner_->getPosition().x, 0.f), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(Vec2(0.f, inner_->getPosition().y), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getMinContainerPosition().x, inner_->getPosition().y), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // clamp() would let NaN through, so it is turned into 0 first.
    float f = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f) / 100.f;
    // Percent counts from the top, hence the inversion: with a minimum of -200, 25 percent gives
    // -150.
    startAutoScroll(Vec2(inner_->getPosition().x, getMinContainerPosition().y * (1.f - f)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    float f = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f) / 100.f;
    // Counts from the left, where the position is 0, so the same 25 percent gives -50.
    startAutoScroll(Vec2(getMinContainerPosition().x * f, inner_->getPosition().y), seconds, attenuated);
}

void ScrollView::startBounceBackIfNeeded() {
    Vec2 p = inner_->getPosition();
    Vec2 target = clampToEdges(p);
    if (target == p) return;
    // Content lying below its target leaves a gap at the view's top; the other sides follow the
    // same pattern, and a corner reports two edges.
    if (p.y < target.y) fireEvent(EventType::EventBounceTop);
    if (p.y > target.y) fireEvent(EventType::EventBounceBottom);
    if (p.x > target.x) fireEvent(EventType::EventBounceLeft);
    if (p.x < target.x) fireEvent(EventType::EventBounceRight);
    startAutoScroll(target, kBounceBackSeconds, true);
}

void ScrollView::finishMotion() {
    // The flag is set when a drag is released, so the end of a gesture is reported once, after any
    // glide or bounce. It is cleared before the event because the listener may start something
    // new.
    if (!endAfterMotion_) return;
    endAfterMotion_ = false;
    fireEvent(EventType::EventScrollingEnded);
}

// [SECTION] Frame

void ScrollView::onEnter() {
    Layout::onEnter();
    // Entering a scene again must not schedule the update twice.
    if (!Director::getInstance().getScheduler().isUpdateScheduled(this)) scheduleUpdate();
}

void ScrollView::update(float dt) {
    // Gesture timing uses this clock, so it advances in whole frames.
    clock_ += dt;
    RefPtr<ScrollView> keep(this);
    if (motion_ == Motion::MotionInertia) {
        Vec2 p = inner_->getPosition();
        bool outside = !(clampToEdges(p) == p);
        // The exponential makes the slowdown independent of frame rate: two half steps multiply to
        // the same factor as one full step. Past an edge, 0.05 s leaves about 37 percent of the
        // speed.
        float decay = std::exp(-(outside ? kOutsideDecayPerSecond : kInertiaDecayPerSecond) * dt);
        moveContainer(velocity_ * dt, false);
        Vec2 now = inner_->getPosition();
        // An axis that could not move (an edge without bounce, or the overshoot limit) stops.
        if (now.x == p.x) velocity_.x = 0.f;
        if (now.y == p.y) velocity_.y = 0.f;
        velocity_ = velocity_ * decay;
        if (velocity_.length() < kMinInertiaSpeed) {
            motion_ = Motion::MotionNone;
            startBounceBackIfNeeded();
            // A bounce that has just begun delays the end event until its tween finishes.
            if (motion_ == Motion::MotionNone) finishMotion();
        }
    } else if (motion_ == Motion::MotionTween) {
        tweenElapsed_ += dt;
        float t = tweenDuration_ > 0.f ? std::min(1.f, tweenElapsed_ / tweenDuration_) : 1.f;
        // Summed frame times can fall a rounding error short of the duration; this avoids an extra
        // frame for it.
        if (tweenDuration_ - tweenElapsed_ < 1e-4f) t = 1.f;
        float e = tweenAttenuated_ ? easeOutCubic(t) : t;
        placeContainer(t >= 1.f ? tweenTo_ : tweenFrom_ + (tweenTo_ - tweenFrom_) * e);
        // The listener called by placeContainer() may have stopped the motion, so it is checked
        // again.
        if (t >= 1.f && motion_ == Motion::MotionTween) {
            motion_ = Motion::MotionNone;
            fireEvent(EventType::EventAutoscrollEnded);
            // If the listener began another scroll, the gesture's end waits for that one.
            if (motion_ == Motion::MotionNone) finishMotion();
        }
    }
}

// [SECTION] Gesture

Vec2 ScrollView::toLocal(Vec2 worldPoint) const { return convertToNodeSpace(worldPoint); }

void ScrollView::handlePress(Vec2 worldPoint) {
    // A touch stops a moving container where it is and drops its pending end event; a drag that
    // follows raises its own.
    motion_ = Motion::MotionNone;
    endAfterMotion_ = false;
    pressed_ = true;
    dragging_ = false;
    dragged_ = false;
    pressPoint_ = lastPoint_ = worldPoint;
    samples_.clear();
    lastMoveTime_ = clock_;
}

void ScrollView::handleMove(Vec2 worldPoint, Widget* sender) {
    if (!pressed_) return;
    Vec2 mask = directionMask();
    // Both points are converted so that the difference is in the view's units, even when the view
    // is scaled.
    Vec2 d = toLocal(worldPoint) - toLocal(lastPoint_);
    d = Vec2(d.x * mask.x, d.y * mask.y);
    lastPoint_ = worldPoint;
    Vec2 travelled = toLocal(worldPoint) - toLocal(pressPoint_);
    travelled = Vec2(travelled.x * mask.x, travelled.y * mask.y);
    // Measured from the press point, so small jitter does not take the touch from a child. Once
    // past the distance the child is cancelled one time, and a drag that began on a button does
    // not also press it.
    if (!dragged_ && travelled.length() > kChildCancelDistance) {
        dragged_ = true;
        if (sender && sender != this) sender->cancelTouch();
    }
    // Movement only along a disabled axis stops here, so it never begins a scroll.
    if (d == Vec2()) return;
    if (!dragging_) {
        dragging_ = true;
        fireEvent(EventType::EventScrollingBegan);
    }
    samples_.push_back({d, clock_ - lastMoveTime_});
    if (samples_.size() > kSpeedSamples) samples_.erase(samples_.begin());
    lastMoveTime_ = clock_;
    moveContainer(d, true);
}

void ScrollView::handleRelease(Vec2) {
    if (!pressed_) return;
    pressed_ = false;
    bool wasDragging = dragging_;
    dragging_ = false;
    Vec2 speed;
    // A finger that rested before lifting leaves the speed at zero.
    if (inertia_ && wasDragging && clock_ - lastMoveTime_ <= kRecentMoveSeconds) {
        Vec2 distance;
        float time = 0.f;
        // Total distance over total time evens out jitter: four moves of 10 points in 4/60 s give
        // 600 points per second.
        for (const Sample& s : samples_) {
            distance += s.delta;
            time += s.time;
        }
        // Moves injected within one frame still have a duration of at least that frame.
        speed = distance / std::max(time, 1.f / 60.f);
    }
    samples_.clear();
    // A plain tap raised no begin event, so it raises no end event either.
    if (!wasDragging) return;
    endAfterMotion_ = true;
    Vec2 p = inner_->getPosition();
    // Beyond an edge the content returns at once, however fast the finger was.
    if (!(clampToEdges(p) == p)) {
        startBounceBackIfNeeded();
    } else if (speed.length() >= kMinInertiaSpeed) {
        motion_ = Motion::MotionInertia;
        velocity_ = speed;
    } else {
        finishMotion();
    }
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    handlePress(touch.getLocation());
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch);
    // Passing the view itself as sender means there is no child touch to cancel.
    handleMove(touch.getLocation(), this);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchEnded(touch);
    handleRelease(touch.getLocation());
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchCancelled(touch);
    // A cancelled touch is finished like a lifted one; otherwise pressed_ would stay set and
    // content pulled past an edge would not return.
    handleRelease(touch.getLocation());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    RefPtr<ScrollView> keep(this);
    // A disabled view ignores its children's touches, but the base class is still told of them
    // below.
    if (isEnabled() && isTouchEnabled()) {
        switch (type) {
            case TouchEventType::TouchEventBegan: handlePress(touch.getLocation()); break;
            case TouchEventType::TouchEventMoved: handleMove(touch.getLocation(), sender); break;
            case TouchEventType::TouchEventEnded:
            case TouchEventType::TouchEventCanceled: handleRelease(touch.getLocation()); break;
        }
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

}  // namespace engine::ui
