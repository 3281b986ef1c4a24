/*
 * Maps a tween's progress from 0 to 1 onto an eased value. Evaluate clamps the input and picks the
 * formula; the power and bounce families share small helpers, with the In and InOut forms built by
 * mirroring or halving a curve.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;

// Four parabolas that meet at 1. As n is d squared, the first reaches 1 at t = 1/d; the second is
// centred on 1.5/d with its low point at 0.75, and half a unit of 1/d to either side adds 0.25,
// giving 1 again.
float OutBounce(float t)
{
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int p)
{
    float r = 1;
    for (int i = 0; i < p; ++i)
        r *= t;
    return r;
}

// InPow turned round both axes: t = 0.5 with p = 2 gives 1 - 0.25 = 0.75.
float OutPow(float t, int p) { return 1 - InPow(1 - t, p); }

// Each half is a curve at double speed and half height. With p = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875; both halves meet at 0.5.
float InOutPow(float t, int p)
{
    return t < 0.5f ? InPow(2 * t, p) / 2 : 1 - InPow(2 - 2 * t, p) / 2;
}

} // namespace

float Evaluate(Ease ease, float t)
{
    // Also keeps the square roots of the Circ curves from getting a negative argument.
    t = std::clamp(t, 0.0f, 1.0f);
    // c3 is c1 + 1 so that InBack ends on exactly c3 - c1 = 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * Pi / 3, c5 = 2 * Pi / 4.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The formula alone gives 2^-10, about 0.001, at t = 0, so the end point is set by hand. The
    // other Expo and Elastic cases guard their ends likewise.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
            return t;
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    case Ease::InElastic:
        if (t <= 0 || t >= 1)
            return t;
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic:
        if (t <= 0 || t >= 1)
            return t;
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        if (t <= 0 || t >= 1)
            return t;
        return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        // At t = 0.25 this takes OutBounce(0.5) = 0.765625 and returns about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

} // namespace engine
