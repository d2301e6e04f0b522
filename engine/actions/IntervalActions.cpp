/*
 * Animates node properties by interpolating from a state captured at the start. Each
 * startWithTarget reads the current value from the node, and update writes a new one computed from
 * that start and the progress, so rounding does not pile up from frame to frame. MoveBy alone also
 * reads the node back in update. Clones carry only the settings, so a clone captures its own start
 * when it runs.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// At t = 1 the sum can round slightly off b, which is why several updates test for the end
// themselves.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to nearest, so 0 to 255 at 0.5 gives 128. An overshooting ease can push t past 1, and
    // the clamp then holds the result at 255 instead of letting the byte wrap.
    return uint8_t(std::clamp(std::lround(lerp(float(a), float(b), t)), 0l, 255l));
}
}  // namespace

// [SECTION] Move

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }
Action* MoveBy::clone() const { return create(duration_, delta_); }
Action* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ is the position this action last wrote; at the start that is simply where the node
    // stands.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last frame is kept.
    Vec2 current = target_->getPosition();
    // With a delta of 100 from 0, t = 0.1 writes 10. If another move then puts the node at 15, the
    // start shifts by 5 and t = 0.2 writes 5 + 20 = 25.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }
Action* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Computed from the captured start alone, so other moves made while this runs are overwritten.
    target_->setPosition(t == 1.f ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

// [SECTION] Scale

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }
Action* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(t == 1.f ? endX_ : lerp(startX_, endX_, t));
    target_->setScaleY(t == 1.f ? endY_ : lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }
ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return autoreleased(new ScaleBy(duration, fx, fy)); }
Action* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }
Action* ScaleBy::reverse() const {
    // A factor of zero has no inverse, so there is no reverse; composites holding this action then
    // return null from theirs too.
    if (factorX_ == 0.f || factorY_ == 0.f) return nullptr;
    // Reciprocals undo the scaling: a factor of 2 is reversed by 0.5.
    return create(duration_, 1.f / factorX_, 1.f / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // From a scale of 2 with factor 1.5 the end is 3, so t = 0.5 gives 2.5.
    target_->setScaleX(lerp(startX_, startX_ * factorX_, t));
    target_->setScaleY(lerp(startY_, startY_ * factorY_, t));
}

// [SECTION] Rotate

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees, false));
}
RotateTo* RotateTo::createAboutX(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees, true));
}
// Calls the constructor directly to carry aboutX_ over, since create would fix it to false.
Action* RotateTo::clone() const { return autoreleased(new RotateTo(duration_, end_, aboutX_)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start must come from the same axis that update writes, or the node would jump on the
    // first step.
    start_ = aboutX_ ? target->getRotationX() : target->getRotation();
}

void RotateTo::update(float t) {
    if (!target_) return;
    float angle = t == 1.f ? end_ : lerp(start_, end_, t);
    if (aboutX_) target_->setRotationX(angle);
    else target_->setRotation(angle);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees, false));
}
RotateBy* RotateBy::createAboutX(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees, true));
}
Action* RotateBy::clone() const { return autoreleased(new RotateBy(duration_, delta_, aboutX_)); }
Action* RotateBy::reverse() const { return autoreleased(new RotateBy(duration_, -delta_, aboutX_)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = aboutX_ ? target->getRotationX() : target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // The angle is not wrapped: 350 plus 20 ends at 370. Rotation set by others while this runs is
    // overwritten, unlike in MoveBy.
    float angle = start_ + delta_ * t;
    if (aboutX_) target_->setRotationX(angle);
    else target_->setRotation(angle);
}

// [SECTION] Fade

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }
Action* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(t == 1.f ? end_ : lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
// Overridden because FadeTo::clone would make a plain FadeTo, losing the reverse defined below.
Action* FadeIn::clone() const { return create(duration_); }
// Fades to 0, not back to the opacity the node had before the fade in.
Action* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
Action* FadeOut::clone() const { return create(duration_); }
Action* FadeOut::reverse() const { return FadeIn::create(duration_); }

// [SECTION] Tint

TintTo* TintTo::create(float duration, Color3B color) { return autoreleased(new TintTo(duration, color)); }
Action* TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // No test for the end is needed: channel values are whole numbers that float holds exactly, so
    // t = 1 gives end_.
    target_->setColor(Color3B{lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return autoreleased(new TintBy(duration, dr, dg, db));
}
Action* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
Action* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto channel = [t](uint8_t from, int16_t by) {
        // Only the written value is clamped. From 200 with +100 the channel stops at 255, and the
        // reverse run from there ends at 155, not 200.
        return uint8_t(std::clamp(std::lround(float(from) + float(by) * t), 0l, 255l));
    };
    target_->setColor(Color3B{channel(start_.r, dr_), channel(start_.g, dg_), channel(start_.b, db_)});
}

// [SECTION] Delay

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
Action* DelayTime::clone() const { return create(duration_); }
// Waiting has no direction, so the reverse is an equal wait, which lets a sequence with delays be
// reversed.
Action* DelayTime::reverse() const { return create(duration_); }

}  // namespace engine
