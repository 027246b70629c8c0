#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTraits.h"

namespace engine {

// Reads a clip document (docs/animation.md) into a clip, reporting every problem to the context.
class AnimationClipReader {
public:
    static constexpr std::size_t kMaxCurves = 512;
    static constexpr std::size_t kMaxKeys = 10000;
    static constexpr std::size_t kMaxEvents = 1024;

    explicit AnimationClipReader(ReadContext& context) : m_context(context) {}

    // False when anything was wrong; the clip is then not to be used.
    bool Read(const Json& document, AnimationClip& clip);

private:
    enum class Interpolation { Linear, Smooth, Step };

    bool ReadCurve(const Json& value, ClipCurve& out);
    bool ReadProperty(const Json& value, ClipCurve& out);
    bool ReadComponentType(const Json& value, ClipCurve& out);
    bool ReadInterpolation(const Json& value, Interpolation& out);
    bool ReadChannelKeys(const Json& keys, Interpolation interpolation, ClipCurve& out);
    bool ReadChannelValues(const Json& value, const ClipCurve& curve, float* out);
    bool ReadTangents(const Json& value, int count, float* out);
    bool ReadSpriteKeys(const Json& keys, ClipCurve& out);
    bool ReadActiveKeys(const Json& keys, ClipCurve& out);
    // Checks the [time, ...] shape of a key and reads its time, later than `previous`.
    bool ReadKeyTime(const Json& key, std::size_t minSize, std::size_t maxSize, float previous,
                     float& time);
    bool ReadEvent(const Json& value, ClipEvent& out);
    bool ReadEventArgument(const Json& value, MethodArg& out);

    ReadContext& m_context;
};

} // namespace engine
