/*
 * Delivers one clip event to the components of an object by method name. Send first takes a
 * snapshot of the components whose type has the method, then goes through it, fits the event's
 * argument to each receiver's parameter kind with AdaptArgument and calls the method through
 * Lifecycle::Guard. A receiver that has gone or cannot take the argument is passed over, and the
 * rest still get their call.
 */
#include "engine/anim/AnimationEvents.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {
namespace {

// The component is held through a Ref and looked up again just before its call, since an earlier
// handler may have destroyed it.
struct Receiver {
    Ref<Component> component;
    const MethodInfo* method = nullptr;
    const TypeInfo* owner = nullptr;
};

std::vector<Receiver> FindReceivers(const GameObject& object, std::string_view method) {
    std::vector<Receiver> receivers;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component->IsDestroyPending()) {
            continue;
        }
        const TypeInfo* owner = nullptr;
        if (const MethodInfo* info = component->GetType().FindMethod(method, &owner)) {
            receivers.push_back(Receiver{Ref<Component>(component), info, owner});
        }
    }
    return receivers;
}

} // namespace

// A method of kind None or Object accepts every argument and gets an empty one. Bools are not
// converted: a bool for an Int method gives nullopt.
std::optional<MethodArg> AnimationEvents::AdaptArgument(const MethodArg& argument,
                                                        MethodArgKind kind) {
    const auto& v = argument.value;
    const bool none = std::holds_alternative<std::monostate>(v);
    MethodArg result;
    switch (kind) {
    case MethodArgKind::None:
    case MethodArgKind::Object:
        return result;
    case MethodArgKind::Bool:
        if (none || std::holds_alternative<bool>(v)) {
            result.value = none ? false : std::get<bool>(v);
            return result;
        }
        break;
    case MethodArgKind::Int:
        if (none || std::holds_alternative<int>(v)) {
            result.value = none ? 0 : std::get<int>(v);
            return result;
        }
        // 3.0 becomes 3, while 2.5 is a mismatch. NaN fails the equality test and infinity the
        // range test; the bound stays below the largest 32-bit int, so the cast cannot overflow.
        if (const float* f = std::get_if<float>(&v);
            f && std::nearbyint(*f) == *f && std::fabs(*f) < 2.0e9f) {
            result.value = static_cast<int>(*f);
            return result;
        }
        break;
    case MethodArgKind::Float:
        if (none || std::holds_alternative<float>(v)) {
            result.value = none ? 0.0f : std::get<float>(v);
            return result;
        }
        if (const int* i = std::get_if<int>(&v)) {
            result.value = static_cast<float>(*i);
            return result;
        }
        break;
    case MethodArgKind::String:
        if (none || std::holds_alternative<std::string>(v)) {
            result.value = none ? std::string() : std::get<std::string>(v);
            return result;
        }
        break;
    }
    return std::nullopt;
}

int AnimationEvents::Send(GameObject& object, const ClipEvent& event) {
    // Collected first: a handler may add or remove components of the object.
    const std::vector<Receiver> receivers = FindReceivers(object, event.method);
    for (const Receiver& receiver : receivers) {
        Component* component = receiver.component.Get();
        if (!component || !receiver.owner->fromObject) {
            continue;
        }
        // Adapted for each receiver, because two classes may register the same name with different
        // kinds: an int 2 reaches a Float method as 2.0.
        auto argument = AdaptArgument(event.argument, receiver.method->argKind);
        if (!argument) {
            Log::WarningF("animation event '{}' on '{}': the argument does not suit {}::{}",
                          event.method, object.Name(), receiver.owner->fullName, event.method);
            continue;
        }
        // The method expects a pointer to the type that registered it, which may be a base of the
        // component's class, so the owner does the conversion.
        void* self = receiver.owner->fromObject(component);
        Lifecycle::Guard(*component, "animation event",
                         [&] { receiver.method->invoke(self, *argument); });
    }
    return static_cast<int>(receivers.size());
}

} // namespace engine
