#pragma once

#include "engine/anim/AnimationClip.h"

#include <optional>

namespace engine {

class GameObject;

// Delivery of clip events: the named method is called on every component of the animated
// object whose class registered it (ENGINE_METHODS), with the event's argument.
class AnimationEvents {
public:
    // The number of components that received the call.
    static int Send(GameObject& object, const ClipEvent& event);
    // The event's argument as the method's kind wants it: a missing argument gives that kind's
    // default, an int serves a float and an integral float an int; nothing for a mismatch.
    static std::optional<MethodArg> AdaptArgument(const MethodArg& argument, MethodArgKind kind);
};

} // namespace engine
