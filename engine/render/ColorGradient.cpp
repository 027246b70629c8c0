/*
 * Finds the keys on either side of a time in one unsorted pass and blends their colours.
 */
#include "engine/render/ColorGradient.h"

namespace engine {

Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    // NaN compares false with every key and would leave both pointers null.
    if (time != time) {
        time = 0.0f;
    }
    // Keys may come from data in any order.
    const GradientKey* before = nullptr;
    const GradientKey* after = nullptr;
    // Among keys at one time, before takes the last listed and after the first, so duplicates make
    // a hard step.
    for (const GradientKey& key : keys) {
        if (key.time <= time && (!before || key.time >= before->time)) {
            before = &key;
        }
        if (key.time >= time && (!after || key.time < after->time)) {
            after = &key;
        }
    }
    if (!before) {
        return after->color;
    }
    if (!after || after->time <= before->time) {
        return before->color;
    }
    // Keys at 0.2 and 0.6 with time 0.3 give t = 0.25.
    const float t = (time - before->time) / (after->time - before->time);
    return Color::Lerp(before->color, after->color, t);
}

ColorGradient ColorGradient::Between(Color start, Color end) {
    ColorGradient gradient;
    gradient.keys = {GradientKey{0.0f, start}, GradientKey{1.0f, end}};
    return gradient;
}

} // namespace engine
