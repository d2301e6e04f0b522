#include "engine/actions/ActionEase.h"

#include <cassert>

#include "engine/actions/Easing.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Exactly 1 at the end, so the inner action lands on its value whatever the curve.
    if (target_) inner_->update(t >= 1.f ? 1.f : ease(t));
}

namespace {
ActionInterval* innerClone(const RefPtr<ActionInterval>& inner) {
    return static_cast<ActionInterval*>(inner->clone());
}
ActionInterval* innerReverse(const RefPtr<ActionInterval>& inner) {
    return dynamic_cast<ActionInterval*>(inner->reverse());
}
}  // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseIn(action, rate);
    ease->autorelease();
    return ease;
}
Action* EaseIn::clone() const { return create(innerClone(inner_), rate_); }
Action* EaseIn::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseOut::create(r, rate_) : nullptr;
}
float EaseIn::ease(float t) const { return easing::easeIn(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}
Action* EaseOut::clone() const { return create(innerClone(inner_), rate_); }
Action* EaseOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseIn::create(r, rate_) : nullptr;
}
float EaseOut::ease(float t) const { return easing::easeOut(t, rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseInOut(action, rate);
    ease->autorelease();
    return ease;
}
Action* EaseInOut::clone() const { return create(innerClone(inner_), rate_); }
Action* EaseInOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseInOut::create(r, rate_) : nullptr;
}
float EaseInOut::ease(float t) const { return easing::easeInOut(t, rate_); }

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseSineIn(action);
    ease->autorelease();
    return ease;
}
Action* EaseSineIn::clone() const { return create(innerClone(inner_)); }
Action* EaseSineIn::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseSineOut::create(r) : nullptr;
}
float EaseSineIn::ease(float t) const { return easing::sineIn(t); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseSineOut(action);
    ease->autorelease();
    return ease;
}
Action* EaseSineOut::clone() const { return create(innerClone(inner_)); }
Action* EaseSineOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseSineIn::create(r) : nullptr;
}
float EaseSineOut::ease(float t) const { return easing::sineOut(t); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseSineInOut(action);
    ease->autorelease();
    return ease;
}
Action* EaseSineInOut::clone() const { return create(innerClone(inner_)); }
Action* EaseSineInOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseSineInOut::create(r) : nullptr;
}
float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseElasticIn(action, period);
    ease->autorelease();
    return ease;
}
Action* EaseElasticIn::clone() const { return create(innerClone(inner_), period_); }
Action* EaseElasticIn::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseElasticOut::create(r, period_) : nullptr;
}
float EaseElasticIn::ease(float t) const { return easing::elasticIn(t, period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseElasticOut(action, period);
    ease->autorelease();
    return ease;
}
Action* EaseElasticOut::clone() const { return create(innerClone(inner_), period_); }
Action* EaseElasticOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseElasticIn::create(r, period_) : nullptr;
}
float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseElasticInOut(action, period);
    ease->autorelease();
    return ease;
}
Action* EaseElasticInOut::clone() const { return create(innerClone(inner_), period_); }
Action* EaseElasticInOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseElasticInOut::create(r, period_) : nullptr;
}
float EaseElasticInOut::ease(float t) const { return easing::elasticInOut(t, period_); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseBounceIn(action);
    ease->autorelease();
    return ease;
}
Action* EaseBounceIn::clone() const { return create(innerClone(inner_)); }
Action* EaseBounceIn::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseBounceOut::create(r) : nullptr;
}
float EaseBounceIn::ease(float t) const { return easing::bounceIn(t); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseBounceOut(action);
    ease->autorelease();
    return ease;
}
Action* EaseBounceOut::clone() const { return create(innerClone(inner_)); }
Action* EaseBounceOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseBounceIn::create(r) : nullptr;
}
float EaseBounceOut::ease(float t) const { return easing::bounceOut(t); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseBounceInOut(action);
    ease->autorelease();
    return ease;
}
Action* EaseBounceInOut::clone() const { return create(innerClone(inner_)); }
Action* EaseBounceInOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseBounceInOut::create(r) : nullptr;
}
float EaseBounceInOut::ease(float t) const { return easing::bounceInOut(t); }

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseBackIn(action);
    ease->autorelease();
    return ease;
}
Action* EaseBackIn::clone() const { return create(innerClone(inner_)); }
Action* EaseBackIn::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseBackOut::create(r) : nullptr;
}
float EaseBackIn::ease(float t) const { return easing::backIn(t); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseBackOut(action);
    ease->autorelease();
    return ease;
}
Action* EaseBackOut::clone() const { return create(innerClone(inner_)); }
Action* EaseBackOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseBackIn::create(r) : nullptr;
}
float EaseBackOut::ease(float t) const { return easing::backOut(t); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    assert(action && "an ease needs an action: check the factory that made it");
    if (!action) return nullptr;
    auto* ease = new EaseBackInOut(action);
    ease->autorelease();
    return ease;
}
Action* EaseBackInOut::clone() const { return create(innerClone(inner_)); }
Action* EaseBackInOut::reverse() const {
    ActionInterval* r = innerReverse(inner_);
    return r ? EaseBackInOut::create(r) : nullptr;
}
float EaseBackInOut::ease(float t) const { return easing::backInOut(t); }

}  // namespace engine
