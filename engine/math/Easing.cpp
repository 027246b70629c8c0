/*
 * Maps a progress value to an eased one and converts eases to and from their names. Evaluate
 * answers the ends itself and passes the open interval to EvaluateInside, which picks the formula.
 * Out forms mirror In forms, and InOut forms join two half-size copies at t = 0.5, so a change to
 * one half must keep both meeting at 0.5. The name functions share a table indexed by the enum's
 * value.
 */
#include "engine/math/Easing.h"

#include "engine/math/Mathf.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 2.0f * Mathf::kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Mathf::kPi / 4.5f;

// Must follow the order of Ease exactly, because the index is cast to and from the enum. A missing
// entry would leave a null pointer for EaseFromName to compare.
constexpr std::array<const char*, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

// The power eases: In is t^n, Out mirrors it, InOut joins the two at the midpoint.
float InPower(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float OutPower(float t, int n) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
float InOutPower(float t, int n) {
    const float p = static_cast<float>(n);
    // The factor 2^(n-1) makes the first half reach 0.5 at the midpoint. For n = 2, t = 0.25 gives
    // 0.125 and t = 0.75 gives 0.875, mirror images about the centre.
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

// Four pieces of parabola with the same steepness n, each meeting the next at height 1.
// Subtracting the offset centres t on a piece's low point, and the constant added is that point's
// height. At t = 2/d the second piece gives n * (0.5/d)^2 + 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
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

// t strictly inside (0, 1).
float EvaluateInside(Ease ease, float t) {
    constexpr float kPi = Mathf::kPi;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Negative until t = 1.70158 / 2.70158, about 0.63, so callers must accept results below
        // 0; t = 0.5 gives about -0.088.
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
        // u runs from -1 to 0, which turns the dip of InBack into a rise above 1 before the end.
        const float u = t - 1.0f;
        return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = kBackInOutOvershoot;
        if (t < 0.5f) {
            // Runs from 0 to 1 over the first half; the second half's u runs from -1 to 0. Both
            // halves give 0.5 at the midpoint.
            const float u = 2.0f * t;
            return u * u * ((c + 1.0f) * u - c) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        // The phase shift puts the sine at -1 when t reaches 1, so the growing wave ends at 1.
        // OutElastic is the same wave reversed, starting from 0.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
        // At t = 0.5 the sine is -1 and both powers are 1, so each branch gives 0.5.
        const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) * wave) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
        // OutBounce played backwards and upside down, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The formulas of several eases miss the ends by a rounding error or by design (2^-10 for
    // the exponential ones), so the ends are answered exactly here.
    if (!(t > 0.0f)) {
        // The negated test also catches NaN, which t <= 0 would let through.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return EvaluateInside(ease, t);
}

const char* EaseName(Ease ease) {
    // The range check covers integers cast to Ease that match no enumerator.
    const auto index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[static_cast<std::size_t>(index)] : "";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (name == kNames[static_cast<std::size_t>(i)]) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
