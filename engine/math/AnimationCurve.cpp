/*
 * Stores a curve as time-sorted keys and samples it. Constructors and factories pass through
 * SetKeys, and single insertions through InsertSorted, so both paths keep the order and the
 * one-key-per-time rule that Evaluate's binary search and the divisions by time differences depend
 * on. Evaluate first wraps the time into the keyed range, then finds the two surrounding keys and
 * blends them. Editing calls return indices that hold only until the next edit.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Slope(const Keyframe& a, const Keyframe& b) {
    return (b.value - a.value) / (b.time - a.time);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Must come before the sort: a NaN time compares false with everything and would break the
    // ordering that sorting requires.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // Stable, so that among keys with equal times the first one given stays first and is the one
    // unique keeps.
    std::stable_sort(keys.begin(), keys.end(), EarlierTime);
    const auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys.erase(std::unique(keys.begin(), keys.end(), sameTime), keys.end());
    m_keys = std::move(keys);
}

float AnimationCurve::Duration() const {
    return m_keys.size() < 2 ? 0.0f : m_keys.back().time - m_keys.front().time;
}

// Needs at least one key. Times inside the range, both ends included, are returned untouched, so a
// looping curve still shows its last value exactly at the end. With keys from 1 to 3 and Loop, 3
// stays 3 while 3.5 becomes 1 + Repeat(2.5, 2) = 1.5.
float AnimationCurve::WrapTime(float time) const {
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    const float length = end - start;
    if (time >= start && time <= end) {
        return time;
    }
    switch (time < start ? m_preWrap : m_postWrap) {
    case WrapMode::Loop:
        return start + Mathf::Repeat(time - start, length);
    case WrapMode::PingPong:
        return start + Mathf::PingPong(time - start, length);
    case WrapMode::Clamp:
        break;
    }
    return Mathf::Clamp(time, start, end);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
    // Tested before the blend, where an infinite tangent would yield infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    // Never zero, since neighbouring keys have different times. The tangents are slopes per unit
    // of time, so they are scaled by dt to fit s, which runs from 0 to 1. From (0, 0) to (2, 10)
    // with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (m_keys.size() == 1 || std::isnan(time)) {
        return m_keys.front().value;
    }
    time = WrapTime(time);
    // Finds the first key strictly later than time, so a time equal to a key's starts that key's
    // segment. A step therefore changes exactly at its next key, and the last key's own time gives
    // end().
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == m_keys.begin()) {
        return m_keys.front().value;
    }
    if (next == m_keys.end()) {
        return m_keys.back().value;
    }
    return EvaluateSegment(*(next - 1), *next, time);
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        return -1;
    }
    // The first key not earlier than the new one is the only possible duplicate, so one comparison
    // settles it.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierTime);
    if (at != m_keys.end() && at->time == key.time) {
        return -1;
    }
    // Insertion may reallocate, so the index is taken from the returned iterator alone.
    const auto inserted = m_keys.insert(at, key);
    return static_cast<int>(inserted - m_keys.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return InsertSorted(key);
}

// Only the new key is smoothed; its neighbours keep the tangents they had.
int AnimationCurve::AddKey(float time, float value) {
    const int index = InsertSorted(Keyframe(time, value));
    if (index >= 0) {
        SmoothTangents(index, 0.0f);
    }
    return index;
}

// Removing the key first keeps it from clashing with its own old time. With keys at 0, 1 and 2,
// moving index 0 to 1.5 returns 1. Moving it to 2 fails, so it returns to time 0 but still takes
// the new value and tangents.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) {
        return -1;
    }
    // Copied before the erase, because key may refer to an element of this curve's own Keys().
    Keyframe moved = key;
    const float oldTime = m_keys[static_cast<std::size_t>(index)].time;
    m_keys.erase(m_keys.begin() + index);
    const int newIndex = InsertSorted(moved);
    if (newIndex >= 0) {
        return newIndex;
    }
    // The new time is taken (or not finite): stay at the old time, which is free again.
    moved.time = oldTime;
    return InsertSorted(moved);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        return false;
    }
    m_keys.erase(m_keys.begin() + index);
    return true;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    float slope = 0.0f;
    if (m_keys.size() >= 2) {
        // At either end the missing neighbour is replaced by the key itself. With two or more
        // keys, before and after still differ, so Slope never divides by zero. For (0, 0), (1, 5),
        // (2, 4) the middle slope is 2, whatever the middle value.
        const Keyframe& before = m_keys[i == 0 ? 0 : i - 1];
        const Keyframe& after = m_keys[i + 1 == m_keys.size() ? i : i + 1];
        slope = Slope(before, after);
    }
    const float tangent = slope * (1.0f - Mathf::Clamp01(weight));
    m_keys[i].inTangent = tangent;
    m_keys[i].outTangent = tangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe(t0, v1)});
    }
    // With both tangents equal to this slope, the Hermite blend reduces to a straight line.
    // Swapped times give the same slope, and SetKeys puts the keys in order.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Without this case SetKeys would keep the first of the two keys, and so v0 instead of v1.
    if (t0 == t1) {
        return AnimationCurve({Keyframe(t0, v1)});
    }
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    return a.Keys() == b.Keys() && a.PreWrapMode() == b.PreWrapMode() &&
           a.PostWrapMode() == b.PostWrapMode();
}

} // namespace engine
