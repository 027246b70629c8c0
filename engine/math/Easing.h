#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The usual easing curves. Back eases overshoot by the classic 1.70158.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to 0..1 (NaN counts as 0). Every ease gives exactly 0 at t = 0 and 1 at t = 1.
float Evaluate(Ease ease, float t);
// The enumerator's name, e.g. "InOutQuad"; "" for a value outside the enum.
const char* EaseName(Ease ease);
// Exact, case-sensitive enumerator name.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
