#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float helpers in the style game code expects. Angles are in degrees unless a name says radians.
namespace engine::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Tolerance for comparisons of values of order one (about eight float steps at 1.0).
inline constexpr float kEpsilon = 1e-6f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// With min > max the result is min.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float Abs(float value) {
    return value < 0.0f ? -value : value;
}
// Abs of the lowest int is the highest int rather than an overflow.
constexpr int Abs(int value) {
    return value >= 0 ? value
                      : (value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                  : -value);
}
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
constexpr int Max(int a, int b) {
    return a > b ? a : b;
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// t is clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Interpolates along the shorter way round the circle; t is clamped.
float LerpAngle(float a, float b, float t);

// Value in [0, length); 0 when length <= 0.
float Repeat(float t, float length);
// Goes 0..length..0 as t grows; 0 when length <= 0.
float PingPong(float t, float length);
// Steps current towards target by at most maxDelta without passing it.
float MoveTowards(float current, float target, float maxDelta);
// Like MoveTowards, along the shorter way round the circle.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
// Smooth (3t^2 - 2t^3) interpolation from `from` to `to`; t is clamped.
float SmoothStep(float from, float to, float t);
// Critically damped spring towards target. velocity is kept by the caller between calls.
// It never passes the target. deltaTime <= 0 leaves current and velocity as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// True when a and b differ by at most kEpsilon relative to the larger of 1, |a| and |b|.
bool Approximately(float a, float b);

// Round half to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0).
float Round(float value);
// The int conversions clamp to the int range, and NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

inline float Floor(float value) {
    return std::floor(value);
}
inline float Ceil(float value) {
    return std::ceil(value);
}
inline float Sqrt(float value) {
    return std::sqrt(value);
}
inline float Pow(float value, float power) {
    return std::pow(value, power);
}
inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}

// Smallest power of two >= value: 1 for value <= 1, and 2^30 for anything above 2^30.
int NextPowerOfTwo(int value);
constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

} // namespace engine::Mathf
