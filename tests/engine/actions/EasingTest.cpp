/*
 * Checks the easing functions as plain mathematics, without nodes or actions. One table lists the
 * curves with their expected range, and two tests run all of it for end points and overshoot. The
 * others check single curves at points where their shape is known.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {
// The function takes progress t from 0 to 1 and returns the eased progress.
struct Curve {
    const char* name;
    float (*f)(float);
    bool overshoots;  // leaves 0..1 between the ends
};

// Curves with a rate or period are wrapped in lambdas, which fix that argument so that all entries
// fit one function pointer type. A new curve added here is covered by both table tests.
const Curve kCurves[] = {
    {"linear", easing::linear, false},
    {"easeIn 2", [](float t) { return easing::easeIn(t, 2.f); }, false},
    {"easeOut 2", [](float t) { return easing::easeOut(t, 2.f); }, false},
    {"easeInOut 2", [](float t) { return easing::easeInOut(t, 2.f); }, false},
    {"easeIn 0.1", [](float t) { return easing::easeIn(t, 0.1f); }, false},
    {"sineIn", easing::sineIn, false},
    {"sineOut", easing::sineOut, false},
    {"sineInOut", easing::sineInOut, false},
    {"elasticIn", [](float t) { return easing::elasticIn(t); }, true},
    {"elasticOut", [](float t) { return easing::elasticOut(t); }, true},
    {"elasticOut 0.6", [](float t) { return easing::elasticOut(t, 0.6f); }, true},
    {"elasticInOut", [](float t) { return easing::elasticInOut(t); }, true},
    {"bounceIn", easing::bounceIn, false},
    {"bounceOut", easing::bounceOut, false},
    {"bounceInOut", easing::bounceInOut, false},
    {"backIn", easing::backIn, true},
    {"backOut", easing::backOut, true},
    {"backInOut", easing::backInOut, true},
};
}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(0.f), 0.f, 1e-6f);
        // The end is compared exactly, because actions must finish on their target value; the
        // start may be off by rounding.
        EXPECT_EQ(c.f(1.f), 1.f);
    }
}

TEST(Easing, OnlyElasticAndBackCurvesLeaveTheUnitRange) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Starting from 0 and 1 means a curve that stays inside leaves both bounds unchanged. The
        // comparison works both ways: a curve marked as overshooting that never does so fails as
        // well.
        float lo = 0.f, hi = 1.f;
        for (int i = 0; i <= 1000; ++i) {
            float v = c.f(float(i) / 1000.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        bool outside = lo < -1e-4f || hi > 1.f + 1e-4f;
        EXPECT_EQ(outside, c.overshoots) << "range " << lo << " .. " << hi;
    }
}

TEST(Easing, InCurvesStartSlowAndOutCurvesStartFast) {
    EXPECT_LT(easing::easeIn(0.5f, 2.f), 0.5f);
    EXPECT_GT(easing::easeOut(0.5f, 2.f), 0.5f);
    EXPECT_NEAR(easing::easeIn(0.5f, 1.f), 0.5f, 1e-6f) << "rate 1 is linear";
    // An in-out curve passes through the middle at half time, whatever its rate.
    EXPECT_NEAR(easing::easeInOut(0.5f, 3.f), 0.5f, 1e-6f);
    EXPECT_LT(easing::sineIn(0.3f), 0.3f);
    EXPECT_GT(easing::sineOut(0.3f), 0.3f);
}

TEST(Easing, ElasticOutSettlesWithinItsPeriodAndOvershootsFirst) {
    // The first peak comes after a quarter period plus the phase shift, above the end value.
    float peak = 0.f;
    // Samples t from 0 to 0.5 in steps of 0.005, enough to catch the first peak for a period of
    // 0.3.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easing::elasticOut(float(i) / 1000.f * 5.f, 0.3f));
    EXPECT_GT(peak, 1.2f);
    EXPECT_NEAR(easing::elasticOut(0.9f, 0.3f), 1.f, 0.01f) << "almost settled near the end";
    // A longer period springs more slowly: the first crossing of 1 comes later.
    auto firstCrossing = [](float period) {
        // Scans in steps of 0.001 and falls back to 1 if the curve never reaches its end value
        // earlier.
        for (int i = 1; i <= 1000; ++i)
            if (easing::elasticOut(float(i) / 1000.f, period) >= 1.f) return float(i) / 1000.f;
        return 1.f;
    };
    EXPECT_LT(firstCrossing(0.3f), firstCrossing(0.6f));
}

TEST(Easing, BounceOutTouchesTheEndOnEachBounce) {
    // Bounces land exactly on 1 at 1/2.75, 2/2.75 and 2.5/2.75 (the floor of the bounce).
    for (float landing : {1.f / 2.75f, 2.f / 2.75f, 2.5f / 2.75f}) EXPECT_NEAR(easing::bounceOut(landing), 1.f, 1e-5f);
    // 0.8 lies between the landings at about 0.727 and 0.909, so the curve is away from 1 there.
    EXPECT_LT(easing::bounceOut(0.8f), 1.f);
    // The in curve is the out curve turned around: 0.3 from one end matches 0.7 from the other.
    EXPECT_NEAR(easing::bounceIn(0.3f), 1.f - easing::bounceOut(0.7f), 1e-6f);
}
