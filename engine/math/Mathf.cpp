/*
 * Does the float work behind angle wrapping, stepping, easing, tolerant comparison and rounding to
 * int. Repeat is the base of the periodic helpers: PingPong folds its result and DeltaAngle
 * recentres it, and LerpAngle and MoveTowardsAngle build on DeltaAngle. The int conversions round
 * in float first and then share one saturating cast. No state is kept here; SmoothDamp's velocity
 * belongs to the caller.
 */
#include "engine/math/Mathf.h"

#include "engine/math/VectorAlgorithms.h"

#include <cmath>

namespace engine::Mathf {

namespace {

// Float to int without the undefined behaviour of out-of-range casts.
int SaturatingToInt(float value) {
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // 2^31 is exactly representable; anything at or above it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) {
        return std::numeric_limits<int>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

} // namespace

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Repeat(float t, float length) {
    // Written as a negation so that a NaN length is rejected too.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // floor, unlike truncation, wraps negatives upwards: t = -30 with length 360 gives -30 + 360 =
    // 330.
    const float result = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (or a hair below zero) for tiny negative t.
    if (result >= length || !(result >= 0.0f)) {
        return 0.0f;
    }
    return result;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // With t = 3 and length 2, Repeat(3, 4) is 3 and the fold gives 2 - |3 - 2| = 1.
    const float repeated = Repeat(t, length * 2.0f);
    return length - Abs(repeated - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350, Repeat gives 340, which becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The goal is current + delta, not target, so 350 towards 10 by 5 gives 355; the result is not
    // wrapped.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    return detail::SmoothDampStep(
        current, target, velocity, smoothTime, deltaTime, maxSpeed,
        [](float change, float maxChange) { return Clamp(change, -maxChange, maxChange); },
        [](float a, float b) { return a * b; });
}

bool Approximately(float a, float b) {
    // Equal infinities need this exit, because their difference is NaN.
    if (a == b) {
        return true;
    }
    const float scale = Max(1.0f, Max(Abs(a), Abs(b)));
    return Abs(a - b) <= kEpsilon * scale;
}

float Round(float value) {
    // nearbyint follows the default rounding mode, round half to even.
    return std::nearbyint(value);
}

int RoundToInt(float value) {
    return SaturatingToInt(Round(value));
}
int FloorToInt(float value) {
    return SaturatingToInt(std::floor(value));
}
int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(value));
}

int NextPowerOfTwo(int value) {
    constexpr int kLargest = 1 << 30;
    // Capping first keeps the shift below from overflowing int.
    if (value > kLargest) {
        return kLargest;
    }
    int result = 1;
    while (result < value) {
        result <<= 1;
    }
    return result;
}

} // namespace engine::Mathf
