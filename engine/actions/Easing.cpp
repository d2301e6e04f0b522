/*
 * Computes easing curves as pure functions of progress, with no state between calls. Several
 * curves return early at the ends, because float sines and powers would land only near 0 or 1.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // about a 10 % overshoot
}  // namespace

float linear(float t) { return t; }

float easeIn(float t, float rate) { return std::pow(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1.f / rate); }

float easeInOut(float t, float rate) {
    // Each half is scaled to its own 0..1 range: with rate 2, 0.25 gives 0.5 * 0.5^2 = 0.125 and
    // 0.75 gives 1 - 0.125 = 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) { return t >= 1.f ? 1.f : 1.f - std::cos(t * kPi * 0.5f); }

float sineOut(float t) { return t >= 1.f ? 1.f : std::sin(t * kPi * 0.5f); }

float sineInOut(float t) { return t >= 1.f ? 1.f : -0.5f * (std::cos(kPi * t) - 1.f); }

float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t;
    // A quarter period of phase puts the sine at -1 when the shifted t is 0, so the curve meets 1
    // there.
    float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t;
    float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t;
    float s = period / 4.f;
    // Progress becomes -1..1, growing before 0 and decaying after it; both branches meet at 0.5.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

// Four parabolas that touch 1 where they join, with low points at 0, 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
    if (t >= 1.f) return 1.f;
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same curve turned end for end, so the small bounces come first.
float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return bounceIn(t * 2.f) * 0.5f;
    return bounceOut(t * 2.f - 1.f) * 0.5f + 0.5f;
}

float backIn(float t) { return t >= 1.f ? 1.f : t * t * ((kBack + 1.f) * t - kBack); }

float backOut(float t) {
    if (t >= 1.f) return 1.f;
    t -= 1.f;
    return t * t * ((kBack + 1.f) * t + kBack) + 1.f;
}

float backInOut(float t) {
    constexpr float k = kBack * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((k + 1.f) * t - k));
    // The halves meet here: t = 0.5 becomes -1, which gives 0.5 * (-1 + 2) = 0.5.
    t -= 2.f;
    return 0.5f * (t * t * ((k + 1.f) * t + k) + 2.f);
}

}  // namespace engine::easing
