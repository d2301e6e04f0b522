#pragma once
// Eases wrap an interval action and reshape its progress with a curve from Easing.h; the
// duration is the inner action's. EaseIn/EaseOut/EaseInOut take a rate (an exponent, 1 = linear);
// the elastic eases take a period (fraction of the duration, 0.3 by default) and overshoot.
// Every create() retains the inner action and returns an autoreleased ease (null when the inner
// action is null); the inner action must not also run on its own. Each ease is one curve of the
// one class template below; its reverse is the mirrored curve over the reversed inner action.

#include <cstdint>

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

enum class EaseCurve : std::uint8_t {
    CurveIn, CurveOut, CurveInOut,                      // with a rate
    CurveSineIn, CurveSineOut, CurveSineInOut,
    CurveElasticIn, CurveElasticOut, CurveElasticInOut,  // with a period
    CurveBounceIn, CurveBounceOut, CurveBounceInOut,
    CurveBackIn, CurveBackOut, CurveBackInOut,
};

template <EaseCurve Curve>
class Ease final : public ActionEase {
public:
    static constexpr bool kTakesRate =
        Curve == EaseCurve::CurveIn || Curve == EaseCurve::CurveOut || Curve == EaseCurve::CurveInOut;
    static constexpr bool kTakesPeriod = Curve == EaseCurve::CurveElasticIn ||
                                         Curve == EaseCurve::CurveElasticOut ||
                                         Curve == EaseCurve::CurveElasticInOut;
    static constexpr float kDefaultPeriod = 0.3f;

    // `parameter` is the rate or the period.
    static Ease* create(ActionInterval* action, float parameter)
        requires(kTakesRate || kTakesPeriod)
    {
        return make(action, parameter);
    }
    static Ease* create(ActionInterval* action)
        requires(!kTakesRate)
    {
        return make(action, kDefaultPeriod);
    }
    Action* clone() const override;
    Action* reverse() const override;

private:
    template <EaseCurve>
    friend class Ease;
    Ease(ActionInterval* action, float parameter) : ActionEase(action), parameter_(parameter) {}
    static Ease* make(ActionInterval* action, float parameter);
    float ease(float t) const override;
    float parameter_;  // the rate or the period; the other curves take none
};

using EaseIn = Ease<EaseCurve::CurveIn>;
using EaseOut = Ease<EaseCurve::CurveOut>;
using EaseInOut = Ease<EaseCurve::CurveInOut>;
using EaseSineIn = Ease<EaseCurve::CurveSineIn>;
using EaseSineOut = Ease<EaseCurve::CurveSineOut>;
using EaseSineInOut = Ease<EaseCurve::CurveSineInOut>;
using EaseElasticIn = Ease<EaseCurve::CurveElasticIn>;
using EaseElasticOut = Ease<EaseCurve::CurveElasticOut>;
using EaseElasticInOut = Ease<EaseCurve::CurveElasticInOut>;
using EaseBounceIn = Ease<EaseCurve::CurveBounceIn>;
using EaseBounceOut = Ease<EaseCurve::CurveBounceOut>;
using EaseBounceInOut = Ease<EaseCurve::CurveBounceInOut>;
using EaseBackIn = Ease<EaseCurve::CurveBackIn>;
using EaseBackOut = Ease<EaseCurve::CurveBackOut>;
using EaseBackInOut = Ease<EaseCurve::CurveBackInOut>;

// Every curve is built once, in ActionEase.cpp.
extern template class Ease<EaseCurve::CurveIn>;
extern template class Ease<EaseCurve::CurveOut>;
extern template class Ease<EaseCurve::CurveInOut>;
extern template class Ease<EaseCurve::CurveSineIn>;
extern template class Ease<EaseCurve::CurveSineOut>;
extern template class Ease<EaseCurve::CurveSineInOut>;
extern template class Ease<EaseCurve::CurveElasticIn>;
extern template class Ease<EaseCurve::CurveElasticOut>;
extern template class Ease<EaseCurve::CurveElasticInOut>;
extern template class Ease<EaseCurve::CurveBounceIn>;
extern template class Ease<EaseCurve::CurveBounceOut>;
extern template class Ease<EaseCurve::CurveBounceInOut>;
extern template class Ease<EaseCurve::CurveBackIn>;
extern template class Ease<EaseCurve::CurveBackOut>;
extern template class Ease<EaseCurve::CurveBackInOut>;

}  // namespace engine
