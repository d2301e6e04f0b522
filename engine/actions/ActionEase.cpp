/*
 * Plays an interval action through a curve. The ease keeps the time itself: the inherited step()
 * turns elapsed seconds into linear progress, and update() bends that and hands it to the inner
 * action's update(). Start and stop are passed on, so both actions share one target. Cloning and
 * reversing build a new ease around a cloned or reversed inner action.
 */
#include "engine/actions/ActionEase.h"

#include <cassert>

#include "engine/actions/Easing.h"

namespace engine {

// Reads the inner duration straight away, so the action must not be null; make() checks that
// first.
ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// An inner action that has already lost its target is not stopped a second time.
void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// The inner action's step() is not called from here, so its own elapsed time stays at 0 and the
// ease alone decides when the pair is done. A stopped ease has no target and drops the update.
void ActionEase::update(float t) {
    // Exactly 1 at the end, so the inner action lands on its value whatever the curve.
    if (target_) inner_->update(t >= 1.f ? 1.f : ease(t));
}

namespace {

// The curve that plays `curve` backwards: in and out swap, in-out is its own mirror.
constexpr EaseCurve mirrored(EaseCurve curve) {
    using enum EaseCurve;
    switch (curve) {
        case CurveIn: return CurveOut;
        case CurveOut: return CurveIn;
        case CurveSineIn: return CurveSineOut;
        case CurveSineOut: return CurveSineIn;
        case CurveElasticIn: return CurveElasticOut;
        case CurveElasticOut: return CurveElasticIn;
        case CurveBounceIn: return CurveBounceOut;
        case CurveBounceOut: return CurveBounceIn;
        case CurveBackIn: return CurveBackOut;
        case CurveBackOut: return CurveBackIn;
        default: return curve;
    }
}

float eased(EaseCurve curve, float t, float parameter) {
    using enum EaseCurve;
    switch (curve) {
        case CurveIn: return easing::easeIn(t, parameter);
        case CurveOut: return easing::easeOut(t, parameter);
        case CurveInOut: return easing::easeInOut(t, parameter);
        case CurveSineIn: return easing::sineIn(t);
        case CurveSineOut: return easing::sineOut(t);
        case CurveSineInOut: return easing::sineInOut(t);
        case CurveElasticIn: return easing::elasticIn(t, parameter);
        case CurveElasticOut: return easing::elasticOut(t, parameter);
        case CurveElasticInOut: return easing::elasticInOut(t, parameter);
        case CurveBounceIn: return easing::bounceIn(t);
        case CurveBounceOut: return easing::bounceOut(t);
        case CurveBounceInOut: return easing::bounceInOut(t);
        case CurveBackIn: return easing::backIn(t);
        case CurveBackOut: return easing::backOut(t);
        case CurveBackInOut: return easing::backInOut(t);
    }
    // Reached only by a value outside the enumerators; progress then stays linear.
    return t;
}

}  // namespace

template <EaseCurve Curve>
Ease<Curve>* Ease<Curve>::make(ActionInterval* action, float parameter) {
    assert(action && "an ease needs an action: check the factory that made it");
    // Covers builds where assert is compiled out: the caller gets null.
    if (!action) return nullptr;
    auto* ease = new Ease(action, parameter);
    ease->autorelease();
    return ease;
}

template <EaseCurve Curve>
Action* Ease<Curve>::clone() const {
    // The cast is unchecked: it relies on an interval action's clone() returning an interval
    // action too.
    return make(static_cast<ActionInterval*>(inner_->clone()), parameter_);
}

template <EaseCurve Curve>
Action* Ease<Curve>::reverse() const {
    // dynamic_cast passes null through, so an inner action without a reverse, or whose reverse is
    // not an interval action, leaves the ease without one.
    auto* reversed = dynamic_cast<ActionInterval*>(inner_->reverse());
    return reversed ? Ease<mirrored(Curve)>::make(reversed, parameter_) : nullptr;
}

template <EaseCurve Curve>
float Ease<Curve>::ease(float t) const {
    return eased(Curve, t, parameter_);
}

// The member definitions above are visible only in this file, so a new curve needs a line here as
// well as its extern declaration in the header; otherwise its users fail to link.
template class Ease<EaseCurve::CurveIn>;
template class Ease<EaseCurve::CurveOut>;
template class Ease<EaseCurve::CurveInOut>;
template class Ease<EaseCurve::CurveSineIn>;
template class Ease<EaseCurve::CurveSineOut>;
template class Ease<EaseCurve::CurveSineInOut>;
template class Ease<EaseCurve::CurveElasticIn>;
template class Ease<EaseCurve::CurveElasticOut>;
template class Ease<EaseCurve::CurveElasticInOut>;
template class Ease<EaseCurve::CurveBounceIn>;
template class Ease<EaseCurve::CurveBounceOut>;
template class Ease<EaseCurve::CurveBounceInOut>;
template class Ease<EaseCurve::CurveBackIn>;
template class Ease<EaseCurve::CurveBackOut>;
template class Ease<EaseCurve::CurveBackInOut>;

}  // namespace engine
