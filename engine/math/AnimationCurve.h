#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// outTangent on a key, or inTangent on the next key, holds the value as a step until that
// next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent;
}
constexpr bool operator!=(const Keyframe& a, const Keyframe& b) {
    return !(a == b);
}

// A curve through keys, cubic Hermite between neighbouring keys. Keys are kept sorted by time and
// no two keys share a time; keys with a non-finite time are refused. Before the first key and
// after the last, the pre- and post-wrap modes apply: Clamp holds the end value, Loop repeats
// the curve, PingPong repeats it alternately backwards.
class AnimationCurve {
public:
    enum class WrapMode { Clamp, Loop, PingPong };

    AnimationCurve() = default;
    // Same rules as SetKeys.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // 0 for an empty curve, the key's value for a single key.
    float Evaluate(float time) const;

    // Return the new key's index, or -1 when a key already has that time (or it is not finite).
    // AddKey(time, value) gives the new key tangents through its neighbours (SmoothTangents 0).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and returns its index in the sorted keys. If another key
    // already has key.time, the moved key keeps its old time. -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // False for a bad index.
    bool RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const& { return m_keys; }
    // Sorted by time; of keys sharing a time the first is kept; non-finite times are dropped.
    void SetKeys(std::vector<Keyframe> keys);
    // The number of keys.
    int Length() const { return static_cast<int>(m_keys.size()); }
    // Time from the first key to the last; 0 for fewer than two keys.
    float Duration() const;

    // Sets both tangents of the key at index to the slope through its neighbours (at an end, the
    // slope to its one neighbour), scaled by (1 - weight): weight 0 follows the neighbours,
    // weight 1 flattens. weight is clamped to 0..1. A bad index is ignored.
    void SmoothTangents(int index, float weight);

    WrapMode PreWrapMode() const { return m_preWrap; }
    WrapMode PostWrapMode() const { return m_postWrap; }
    void SetPreWrapMode(WrapMode mode) { m_preWrap = mode; }
    void SetPostWrapMode(WrapMode mode) { m_postWrap = mode; }

    // A straight line; equal times give a single key with v1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Flat tangents at both ends (smooth start and stop); equal times give a single key with v1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    float WrapTime(float time) const;
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;
    int InsertSorted(const Keyframe& key);

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrap = WrapMode::Clamp;
    WrapMode m_postWrap = WrapMode::Clamp;
};

bool operator==(const AnimationCurve& a, const AnimationCurve& b);
inline bool operator!=(const AnimationCurve& a, const AnimationCurve& b) {
    return !(a == b);
}

} // namespace engine
