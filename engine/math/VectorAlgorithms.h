#pragma once

#include "engine/math/Mathf.h"

// The algorithms that Vector2, Vector3 and Vector4 (and Mathf for floats) share, written once.
// Each vector type supplies Magnitude(), SqrMagnitude() and its arithmetic operators.
namespace engine::detail {

// Shorter vectors have no usable direction and normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

template <typename V>
V NormalizedOrZero(V v) {
    const float length = v.Magnitude();
    return length > kNormalizeEpsilon ? v / length : V{};
}

template <typename V>
V MoveTowardsPoint(V current, V target, float maxDistanceDelta) {
    const V delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

template <typename V>
V ClampLength(V v, float maxLength) {
    maxLength = Mathf::Max(0.0f, maxLength);
    if (v.SqrMagnitude() <= maxLength * maxLength) {
        return v;
    }
    return NormalizedOrZero(v) * maxLength;
}

// One step of a critically damped spring (the usual cubic approximation of exp).
// clamp(change, maxLength) limits a change; dot(a, b) tests for overshoot.
template <typename V, typename ClampFn, typename DotFn>
V SmoothDampStep(V current, V target, V& velocity, float smoothTime, float deltaTime,
                 float maxSpeed, ClampFn clamp, DotFn dot) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = clamp(current - target, Mathf::Max(0.0f, maxSpeed) * smoothTime);
    const V limitedTarget = current - change;
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = limitedTarget + (change + temp) * decay;
    // Never overshoot the real target.
    if (dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V{};
    }
    return output;
}

} // namespace engine::detail
