/*
 * Reads a parsed clip document into an AnimationClip. Read walks the top-level keys and passes
 * each curve and event on; ReadCurve settles the property first, because that fixes the channel
 * count and the form of the keys. Every problem is reported to m_context under the scope where it
 * was found. A bad curve or event is left out and reading moves on to the next, so one pass can
 * report many errors, but a single error makes the whole read fail.
 */
#include "engine/anim/AnimationClipReader.h"

#include "engine/anim/AnimJson.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// One row per property name, without any channel suffix. Empty channelLetters mean that no suffix
// is accepted, so "alpha.x" is an error.
struct PropertyName {
    const char* name;
    ClipProperty property;
    const char* channelLetters; // suffixes that pick one channel, e.g. "xyz"
};

// The position of a letter is its channel index: "color.b" selects channel 2. The letters must
// therefore stay in the order in which ReadChannelValues stores the channels.
constexpr PropertyName kProperties[] = {
    {"localPosition", ClipProperty::LocalPosition, "xyz"},
    {"localEulerAngles", ClipProperty::LocalEulerAngles, "xyz"},
    {"localScale", ClipProperty::LocalScale, "xyz"},
    {"color", ClipProperty::Color, "rgba"},
    {"alpha", ClipProperty::Alpha, ""},
    {"sprite", ClipProperty::Sprite, ""},
    {"active", ClipProperty::Active, ""},
};

// The remaining properties act on the transform or on the object's own flag, so a component class
// would mean nothing for them.
bool DrivesComponent(ClipProperty property) {
    return property == ClipProperty::Color || property == ClipProperty::Alpha ||
           property == ClipProperty::Sprite;
}

// Needs b to be later than a, or the division has a zero divisor. ReadKeyTime ensures this by
// refusing times that do not increase.
float Slope(const Keyframe& a, const Keyframe& b) {
    return (b.value - a.value) / (b.time - a.time);
}

// Gives key i the slopes of the straight lines to its neighbours. A key at either end uses its one
// slope on both sides, and a lone key gets 0. For keys (0, 0), (1, 2), (3, 2) the middle one gets
// 2 in and 0 out.
void SetLinearTangents(std::vector<Keyframe>& keys, std::size_t i) {
    const bool hasPrev = i > 0;
    const bool hasNext = i + 1 < keys.size();
    const float in =
        hasPrev ? Slope(keys[i - 1], keys[i]) : (hasNext ? Slope(keys[i], keys[i + 1]) : 0.0f);
    const float out = hasNext ? Slope(keys[i], keys[i + 1]) : in;
    keys[i].inTangent = in;
    keys[i].outTangent = out;
}

} // namespace

bool AnimationClipReader::Read(const Json& document, AnimationClip& clip) {
    if (!AnimJson::ExpectObject(document, {"length", "loop", "curves", "events"}, m_context)) {
        return false;
    }
    bool ok = true;
    // The &= operator does not short-circuit, so later sections are still read, and their errors
    // reported, after an earlier one failed.
    ok &= AnimJson::Optional(document, "length", m_context, [&](const Json& v) {
        float length = 0.0f;
        if (!AnimJson::ReadNumber(v, 0.0f, AnimJson::kMaxSeconds, length, m_context)) {
            return false;
        }
        clip.SetLength(length);
        return true;
    });
    ok &= AnimJson::Optional(document, "loop", m_context, [&](const Json& v) {
        bool loop = false;
        if (!AnimJson::ReadBool(v, loop, m_context)) {
            return false;
        }
        clip.SetLooping(loop);
        return true;
    });
    ok &= AnimJson::Optional(document, "curves", m_context, [&](const Json& list) {
        return AnimJson::ReadEach(list, kMaxCurves, m_context, [&](const Json& entry) {
            ClipCurve curve;
            if (!ReadCurve(entry, curve)) {
                return false;
            }
            clip.AddCurve(std::move(curve));
            return true;
        });
    });
    ok &= AnimJson::Optional(document, "events", m_context, [&](const Json& list) {
        return AnimJson::ReadEach(list, kMaxEvents, m_context, [&](const Json& entry) {
            ClipEvent event;
            if (!ReadEvent(entry, event)) {
                return false;
            }
            clip.AddEvent(std::move(event));
            return true;
        });
    });
    // Must come after all sections, since keys, events and an explicit length all affect Length.
    // Events are sorted, so the last is the latest. Only an explicit length can fail here, because
    // the automatic one includes event times: with length 2, an event at 2.5 is refused and one at
    // 2 passes.
    if (ok && !clip.Events().empty() && clip.Events().back().time > clip.Length()) {
        auto scope = m_context.Push("events");
        m_context.Error("an event at " + Json(clip.Events().back().time).dump() +
                        " s lies after the clip's length of " + Json(clip.Length()).dump() + " s");
        ok = false;
    }
    // HasErrors also covers a problem that was reported to the context without making its reader
    // return false.
    return ok && !m_context.HasErrors();
}

bool AnimationClipReader::ReadCurve(const Json& value, ClipCurve& out) {
    if (!AnimJson::ExpectObject(value, {"path", "property", "component", "interpolation", "keys"},
                                m_context)) {
        return false;
    }
    // ReadName would not do here, because it refuses empty text and an empty path is valid: it
    // names the animated object itself.
    bool ok = AnimJson::Optional(value, "path", m_context, [&](const Json& v) {
        if (!v.is_string() || v.get_ref<const std::string&>().size() > AnimJson::kMaxNameLength) {
            m_context.Error("expected a path of names separated by '/'");
            return false;
        }
        out.path = v.get<std::string>();
        return true;
    });
    // Without a valid property neither the component nor the keys can be interpreted, so this is
    // the one failure past the key check that ends the curve at once.
    if (!AnimJson::Required(value, "property", m_context,
                            [&](const Json& v) { return ReadProperty(v, out); })) {
        return false;
    }
    ok &= AnimJson::Optional(value, "component", m_context,
                             [&](const Json& v) { return ReadComponentType(v, out); });
    // Depends on out.property, so it must follow ReadProperty. The mode is passed on to
    // ReadChannelKeys only; sprite and active keys are stored without one.
    Interpolation interpolation =
        out.property == ClipProperty::Sprite || out.property == ClipProperty::Active
            ? Interpolation::Step
            : Interpolation::Linear;
    ok &= AnimJson::Optional(value, "interpolation", m_context,
                             [&](const Json& v) { return ReadInterpolation(v, interpolation); });
    ok &= AnimJson::Required(value, "keys", m_context, [&](const Json& keys) {
        if (!AnimJson::ExpectList(keys, kMaxKeys, m_context)) {
            return false;
        }
        // ExpectList accepts an empty list, so the lower bound has to be checked separately.
        if (keys.empty()) {
            m_context.Error("a curve needs at least one key");
            return false;
        }
        switch (out.property) {
        case ClipProperty::Sprite:
            return ReadSpriteKeys(keys, out);
        case ClipProperty::Active:
            return ReadActiveKeys(keys, out);
        default:
            return ReadChannelKeys(keys, interpolation, out);
        }
    });
    return ok;
}

// Splits the text at its first dot and sizes out.channels, which the key readers later take as the
// number of channels to read. "localPosition" gives first channel 0 and three channels;
// "localPosition.y" gives first channel 1 and one channel.
bool AnimationClipReader::ReadProperty(const Json& value, ClipCurve& out) {
    if (!value.is_string()) {
        m_context.Error(std::string("expected a property name, got ") + JsonKindName(value));
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const auto dot = text.find('.');
    const std::string base = text.substr(0, dot);
    for (const auto& entry : kProperties) {
        if (base != entry.name) {
            continue;
        }
        out.property = entry.property;
        const int channels = ClipPropertyChannels(entry.property);
        if (dot == std::string::npos) {
            out.firstChannel = 0;
            // Sprite and active curves get no channels here; their keys go into their own lists.
            out.channels.resize(static_cast<std::size_t>(channels));
            return true;
        }
        const std::string suffix = text.substr(dot + 1);
        const std::string_view letters = entry.channelLetters;
        // An empty suffix, as in "color.", is looked up as '\0', which the letters do not contain,
        // so suffix[0] is not used for it. The size test below then rejects "xy", whose first
        // letter alone would match.
        const auto index = letters.find(suffix.empty() ? '\0' : suffix[0]);
        if (suffix.size() != 1 || index == std::string_view::npos) {
            m_context.Error("'" + text + "' names no channel of " + base);
            return false;
        }
        out.firstChannel = static_cast<int>(index);
        out.channels.resize(1);
        return true;
    }
    m_context.Error(
        "unknown property '" + text +
        "' (localPosition, localEulerAngles, localScale, color, alpha, sprite, active)");
    return false;
}

bool AnimationClipReader::ReadComponentType(const Json& value, ClipCurve& out) {
    // Judged by out.property, so ReadCurve has to read the property before the component.
    if (!DrivesComponent(out.property)) {
        m_context.Error("only color, alpha and sprite curves name a component");
        return false;
    }
    std::string name;
    if (!AnimJson::ReadName(value, name, m_context)) {
        return false;
    }
    const TypeInfo* type = TypeRegistry::Find(name);
    // The name may belong to a registered type that is not a component, so being found is not
    // enough.
    if (!type || !type->IsA(Component::StaticType())) {
        m_context.Error("'" + name + "' is not a registered component class");
        return false;
    }
    out.componentType = type;
    return true;
}

bool AnimationClipReader::ReadInterpolation(const Json& value, Interpolation& out) {
    static const std::pair<const char*, Interpolation> kModes[] = {
        {"linear", Interpolation::Linear},
        {"smooth", Interpolation::Smooth},
        {"step", Interpolation::Step},
    };
    // A value that is not text falls through to the same error as an unknown word, and the
    // caller's default mode stays in place.
    if (value.is_string()) {
        for (const auto& [name, mode] : kModes) {
            if (value.get_ref<const std::string&>() == name) {
                out = mode;
                return true;
            }
        }
    }
    m_context.Error("interpolation is \"linear\", \"smooth\" or \"step\"");
    return false;
}

// Checks a key's shape and reads its time, which must be greater than the previous one. Callers
// start with -1 so that a first key at 0 passes; a second key at the same time is refused. Slope
// and AnimationClip::AddCurve rely on this order.
bool AnimationClipReader::ReadKeyTime(const Json& key, std::size_t minSize, std::size_t maxSize,
                                      float previous, float& time) {
    // The shape is tested before key[0] is touched.
    if (!key.is_array() || key.size() < minSize || key.size() > maxSize) {
        m_context.Error(minSize == maxSize
                            ? "expected a key [time, value]"
                            : "expected a key [time, value] or [time, value, in, out]");
        return false;
    }
    // The scope lasts until the function returns, so an ordering error is also reported under
    // entry 0, the time.
    auto scope = m_context.Push(std::size_t{0});
    if (!AnimJson::ReadNumber(key[0], 0.0f, AnimJson::kMaxSeconds, time, m_context)) {
        return false;
    }
    if (time <= previous) {
        m_context.Error("key times must increase");
        return false;
    }
    return true;
}

// Works in two passes. The first turns each key into one keyframe per channel; the second fills in
// the tangents the document left out, which needs the following key and so cannot be done while
// reading.
bool AnimationClipReader::ReadChannelKeys(const Json& keys, Interpolation interpolation,
                                          ClipCurve& out) {
    const int count = static_cast<int>(out.channels.size());
    std::vector<std::vector<Keyframe>> channelKeys(out.channels.size());
    // One flag per key, shared by all channels, since a key gives tangents for all of them or
    // none.
    std::vector<bool> explicitTangents;
    float previous = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto scope = m_context.Push(i);
        float time = 0.0f;
        if (!ReadKeyTime(keys[i], 2, 4, previous, time)) {
            return false;
        }
        // The size range of 2 to 4 lets three entries through, so this case gets its own message.
        if (keys[i].size() == 3) {
            m_context.Error("a key has both tangents or none");
            return false;
        }
        previous = time;
        // Four is the largest count ClipPropertyChannels returns, so these buffers fit any
        // property.
        float values[4] = {0, 0, 0, 0};
        float in[4] = {0, 0, 0, 0};
        float outT[4] = {0, 0, 0, 0};
        {
            // The enclosing block ends this scope before the tangents are read; otherwise their
            // errors would be reported beneath entry 1 instead of under 2 and 3.
            auto valueScope = m_context.Push(std::size_t{1});
            if (!ReadChannelValues(keys[i][1], out, values)) {
                return false;
            }
        }
        const bool hasTangents = keys[i].size() == 4;
        if (hasTangents) {
            auto inScope = m_context.Push(std::size_t{2});
            if (!ReadTangents(keys[i][2], count, in)) {
                return false;
            }
        }
        if (hasTangents) {
            auto outScope = m_context.Push(std::size_t{3});
            if (!ReadTangents(keys[i][3], count, outT)) {
                return false;
            }
        }
        // A key [0, [1, 2, 3]] becomes three keyframes at time 0, with values 1, 2 and 3, one in
        // each channel's list.
        for (int c = 0; c < count; ++c) {
            channelKeys[static_cast<std::size_t>(c)].push_back(
                Keyframe{time, values[c], in[c], outT[c]});
        }
        explicitTangents.push_back(hasTangents);
    }
    for (std::size_t c = 0; c < channelKeys.size(); ++c) {
        auto& list = channelKeys[c];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Tangents written in the document win over the interpolation mode, key by key.
            if (explicitTangents[i]) {
                continue;
            }
            if (interpolation == Interpolation::Step) {
                list[i].inTangent = 0.0f;
                // A document cannot write this value itself, as ReadTangents accepts finite
                // numbers only.
                list[i].outTangent = std::numeric_limits<float>::infinity();
            } else {
                // Smooth keys pass through here too; their tangents are set again once the curve
                // exists.
                SetLinearTangents(list, i);
            }
        }
        // The list is moved from and must not be used afterwards, which is why the loop below
        // counts by explicitTangents.
        out.channels[c] = AnimationCurve(std::move(list));
        if (interpolation == Interpolation::Smooth) {
            for (std::size_t i = 0; i < explicitTangents.size(); ++i) {
                if (!explicitTangents[i]) {
                    out.channels[c].SmoothTangents(static_cast<int>(i), 0.0f);
                }
            }
        }
    }
    return true;
}

bool AnimationClipReader::ReadChannelValues(const Json& value, const ClipCurve& curve, float* out) {
    const std::size_t count = curve.channels.size();
    // Must come before the colour test: "color.r" has the property Color but takes a bare number,
    // as does alpha.
    if (count == 1) {
        return AnimJson::ReadNumber(value, -std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::max(), out[0], m_context);
    }
    if (curve.property == ClipProperty::Color) {
        Color color;
        // The field reader's outcome is judged by whether the error count grew, because earlier
        // errors may already be in the context.
        const std::size_t errorsBefore = m_context.Errors().size();
        FieldTraits<Color>::Read(value, color, m_context);
        if (m_context.Errors().size() != errorsBefore) {
            return false;
        }
        // This order has to match the letters "rgba" in kProperties.
        const float channels[4] = {color.r, color.g, color.b, color.a};
        for (std::size_t c = 0; c < 4; ++c) {
            if (!std::isfinite(channels[c])) {
                m_context.Error("colour channels must be finite");
                return false;
            }
            out[c] = channels[c];
        }
        return true;
    }
    std::size_t read = 0;
    // The count is passed as both limits, so a position needs exactly three numbers.
    if (!ReadNumberArray(value, count, count, out, read, m_context)) {
        return false;
    }
    for (std::size_t c = 0; c < count; ++c) {
        if (!std::isfinite(out[c])) {
            m_context.Error("values must be finite");
            return false;
        }
    }
    return true;
}

// A bare number applies to every channel: 0.5 on a three-channel curve gives 0.5 three times. A
// list must hold one tangent for each channel.
bool AnimationClipReader::ReadTangents(const Json& value, int count, float* out) {
    if (value.is_number()) {
        const std::optional<float> tangent = FiniteNumber<float>(value);
        if (!tangent) {
            m_context.Error("tangents must be finite floats");
            return false;
        }
        for (int c = 0; c < count; ++c) {
            out[c] = *tangent;
        }
        return true;
    }
    std::size_t read = 0;
    if (!ReadNumberArray(value, static_cast<std::size_t>(count), static_cast<std::size_t>(count),
                         out, read, m_context)) {
        return false;
    }
    for (int c = 0; c < count; ++c) {
        if (!std::isfinite(out[c])) {
            m_context.Error("tangents must be finite");
            return false;
        }
    }
    return true;
}

bool AnimationClipReader::ReadSpriteKeys(const Json& keys, ClipCurve& out) {
    float previous = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto scope = m_context.Push(i);
        ClipSpriteKey key;
        // Both sizes are 2, so a stepped key with tangents is refused.
        if (!ReadKeyTime(keys[i], 2, 2, previous, key.time)) {
            return false;
        }
        previous = key.time;
        auto valueScope = m_context.Push(std::size_t{1});
        // As with colours, a sprite that failed to read is noticed by the growth of the error
        // count.
        const std::size_t errorsBefore = m_context.Errors().size();
        FieldTraits<std::shared_ptr<Sprite>>::Read(keys[i][1], key.sprite, m_context);
        if (m_context.Errors().size() != errorsBefore) {
            return false;
        }
        out.spriteKeys.push_back(std::move(key));
    }
    return true;
}

bool AnimationClipReader::ReadActiveKeys(const Json& keys, ClipCurve& out) {
    float previous = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto scope = m_context.Push(i);
        ClipActiveKey key;
        if (!ReadKeyTime(keys[i], 2, 2, previous, key.time)) {
            return false;
        }
        previous = key.time;
        auto valueScope = m_context.Push(std::size_t{1});
        // ReadBool returns its own result, so no error count is needed here.
        if (!AnimJson::ReadBool(keys[i][1], key.active, m_context)) {
            return false;
        }
        out.activeKeys.push_back(key);
    }
    return true;
}

bool AnimationClipReader::ReadEvent(const Json& value, ClipEvent& out) {
    if (!AnimJson::ExpectObject(value, {"time", "method", "argument"}, m_context)) {
        return false;
    }
    bool ok = AnimJson::Required(value, "time", m_context, [&](const Json& v) {
        return AnimJson::ReadNumber(v, 0.0f, AnimJson::kMaxSeconds, out.time, m_context);
    });
    // Read even if the time was bad, so both problems show up together. Only the length of the
    // name is checked; whether the object has such a method is not tested here.
    ok &= AnimJson::Required(value, "method", m_context, [&](const Json& v) {
        return AnimJson::ReadName(v, out.method, m_context);
    });
    ok &= AnimJson::Optional(value, "argument", m_context,
                             [&](const Json& v) { return ReadEventArgument(v, out.argument); });
    return ok;
}

bool AnimationClipReader::ReadEventArgument(const Json& value, MethodArg& out) {
    // An explicit null leaves the argument as it was, the same as leaving the key out.
    if (value.is_null()) {
        return true;
    }
    if (value.is_boolean()) {
        out.value = value.get<bool>();
        return true;
    }
    // Must come before the general number test, which is also true for integers. A 3 is stored as
    // an int and 3.0 as a float.
    if (value.is_number_integer()) {
        int v = 0;
        const std::size_t errorsBefore = m_context.Errors().size();
        FieldTraits<int>::Read(value, v, m_context);
        // Stored even when reading failed, but the false result makes Read drop the event.
        out.value = v;
        return m_context.Errors().size() == errorsBefore;
    }
    if (value.is_number()) {
        float v = 0.0f;
        if (!AnimJson::ReadNumber(value, -std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::max(), v, m_context)) {
            return false;
        }
        out.value = v;
        return true;
    }
    if (value.is_string()) {
        // The limit is 256 * 16 = 4096 bytes, far longer than for names, and empty text is
        // accepted.
        if (value.get_ref<const std::string&>().size() > AnimJson::kMaxNameLength * 16) {
            m_context.Error("the argument text is too long");
            return false;
        }
        out.value = value.get<std::string>();
        return true;
    }
    // Lists and objects end up here.
    m_context.Error(std::string("an event argument is a bool, number or text, got ") +
                    JsonKindName(value));
    return false;
}

} // namespace engine
