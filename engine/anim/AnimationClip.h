#pragma once

#include "engine/core/Asset.h"
#include "engine/core/MethodArg.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource;
class Sprite;

// What a clip curve drives on its target object.
enum class ClipProperty {
    LocalPosition,    // Transform local position, 3 channels
    LocalEulerAngles, // Transform local rotation as Euler degrees, 3 channels
    LocalScale,       // Transform local scale, 3 channels
    Color,            // ITintable tint (sprite renderer, image, text), 4 channels
    Alpha,            // IFadable alpha (canvas group), 1 channel
    Sprite,           // ISpriteSwappable sprite, stepped
    Active,           // the object's own active flag, stepped
};

// Number of float channels a property has (0 for the stepped ones).
int ClipPropertyChannels(ClipProperty property);

struct ClipSpriteKey {
    float time = 0.0f;
    std::shared_ptr<Sprite> sprite;
};

struct ClipActiveKey {
    float time = 0.0f;
    bool active = false;
};

// One animated property of one object of the animated tree.
struct ClipCurve {
    // Relative path from the animated object, "Child/Grandchild"; "" is the animated object.
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    // The first channel driven and one curve per driven channel: all channels of the property,
    // or a single one ("localPosition.x" drives channel 0 only, the others keep their value).
    int firstChannel = 0;
    std::vector<AnimationCurve> channels;
    // Colour, alpha and sprite curves: the component class to drive; null takes the first
    // component of the object that implements the interface.
    const TypeInfo* componentType = nullptr;
    std::vector<ClipSpriteKey> spriteKeys;
    std::vector<ClipActiveKey> activeKeys;
};

// A call at a time of the clip to a registered method of the animated object's components.
struct ClipEvent {
    float time = 0.0f;
    std::string method;
    MethodArg argument;
};

// Keyframed properties of an object tree plus timed events, played by Animator and Animation.
// Loaded as an asset from a clip document (docs/animation.md); immutable once shared.
class AnimationClip : public Asset {
    ENGINE_OBJECT(AnimationClip, Asset, "engine::AnimationClip")
public:
    AnimationClip() = default;

    // Reads a clip document. Sprite keys load their sprites from `source` (may be null when the
    // clip has none). Null with `errors` filled when the document is bad.
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string_view file,
                                                const AssetSource* source,
                                                std::vector<std::string>& errors);

    // Seconds; the explicit length, else the latest key or event time.
    float Length() const;
    void SetLength(float seconds);
    bool IsLooping() const { return m_loop; }
    void SetLooping(bool loop) { m_loop = loop; }

    const std::vector<ClipCurve>& Curves() const { return m_curves; }
    void AddCurve(ClipCurve curve);
    // Sorted by time; events of equal time keep their order.
    const std::vector<ClipEvent>& Events() const { return m_events; }
    void AddEvent(ClipEvent event);

    // The position inside the clip for a play time: wrapped for a looping clip, else clamped.
    float LocalTime(double playTime) const;
    // For messages: the asset name, else the file it was read from.
    const std::string& Label() const { return AssetName().empty() ? Name() : AssetName(); }

private:
    float m_length = -1.0f; // negative: from the keys and events
    float m_latestTime = 0.0f;
    bool m_loop = false;
    std::vector<ClipCurve> m_curves;
    std::vector<ClipEvent> m_events;
};

} // namespace engine
