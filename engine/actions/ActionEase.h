#pragma once
// Eases wrap an interval action and reshape its progress with a curve from Easing.h; the
// duration is the inner action's. EaseIn/EaseOut/EaseInOut take a rate (an exponent, 1 = linear);
// the elastic eases take a period (fraction of the duration, 0.3 by default) and overshoot.
// Every create() retains the inner action and returns an autoreleased ease (null when the inner
// action is null); the inner action must not also run on its own.

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionEase(ActionInterval* inner);
    // Maps linear progress to eased progress (0 -> 0, 1 -> 1).
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    Action* clone() const override;
    Action* reverse() const override;
    float getRate() const { return rate_; }

protected:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    Action* clone() const override;
    Action* reverse() const override;
    float getRate() const { return rate_; }

protected:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    Action* clone() const override;
    Action* reverse() const override;
    float getRate() const { return rate_; }

protected:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    Action* clone() const override;
    Action* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    EaseElasticIn(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
    float ease(float t) const override;
    float period_;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    Action* clone() const override;
    Action* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    EaseElasticOut(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
    float ease(float t) const override;
    float period_;
};

class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    Action* clone() const override;
    Action* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    EaseElasticInOut(ActionInterval* action, float period) : ActionEase(action), period_(period) {}
    float ease(float t) const override;
    float period_;
};

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseBounceIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseBounceInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseBackIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseBackOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit EaseBackInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

}  // namespace engine
