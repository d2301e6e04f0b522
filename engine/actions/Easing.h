#pragma once
// Easing curves: each maps linear progress t in 0..1 to eased progress, with f(0) = 0 and
// f(1) = 1 exactly. Elastic curves overshoot (values outside 0..1 between the ends); bounce
// curves stay within 0..1. `rate` is an exponent (1 = linear); `period` is the elastic
// oscillation period as a fraction of the duration (0.3 is the usual spring).

namespace engine::easing {

float linear(float t);
// t^rate: slow start.
float easeIn(float t, float rate);
// t^(1/rate): slow end.
float easeOut(float t, float rate);
// easeIn on the first half, easeOut on the second.
float easeInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float elasticInOut(float t, float period = 0.3f);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);

}  // namespace engine::easing
